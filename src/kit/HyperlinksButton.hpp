#pragma once

#include <optional>

#include "platform/ui/Button.hpp"
#include "src/kit/TWPresets.hpp"

// A button drawn as a link: its title underlined just below the baseline, as wide as the title
// label, in lineColor (black until a colour is set).
class HyperlinksButton : public ui::Button {
 public:
  using ui::Button::Button;
  void setColor(const ui::Color& color);
  const std::optional<ui::Color>& lineColor() const { return lineColor_; }
  void draw(ui::GraphicsContext& context, const ui::Rect& rect) override;

  // The underline of a link button's title label.
  static void drawUnderline(ui::GraphicsContext& context, ui::Button& button,
                            const std::optional<ui::Color>& color);

 private:
  std::optional<ui::Color> lineColor_;
};

// A link button that greys its title's area while pressed.
class UIHyperlinksButton : public TWButton {
 public:
  using TWButton::TWButton;
  static std::shared_ptr<UIHyperlinksButton> hyperlinksButton();
  void setColor(const ui::Color& color);
  const std::optional<ui::Color>& lineColor() const { return lineColor_; }
  bool isHighlight() const { return isHighlight_; }
  void draw(ui::GraphicsContext& context, const ui::Rect& rect) override;
  void touchesBegan(const std::vector<ui::Touch>& touches) override;
  void touchesEnded(const std::vector<ui::Touch>& touches) override;
  void touchesCancelled(const std::vector<ui::Touch>& touches) override;

 private:
  void release();
  std::optional<ui::Color> lineColor_;
  bool isHighlight_ = false;
};
