#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"

namespace ui {

enum class ButtonType { Custom, System };

// A control with a title, an image and a background image per state. A state without its
// own value shows the selected one (when selected) or the normal one.
class Button : public Control {
 public:
  explicit Button(const Rect& frame = {}, ButtonType type = ButtonType::Custom);
  ButtonType buttonType() const { return type_; }

  void setTitle(const std::string& title, unsigned state = ControlState::Normal);
  std::string titleForState(unsigned state) const;
  std::string currentTitle() const { return titleForState(state()); }
  // A title with runs of style; it wins over the plain title and colour of its state.
  void setAttributedTitle(std::optional<AttributedString> title, unsigned state = ControlState::Normal);
  std::optional<AttributedString> attributedTitleForState(unsigned state) const;
  void setTitleColor(const Color& color, unsigned state = ControlState::Normal);
  Color titleColorForState(unsigned state) const;
  void setImage(ImageRef image, unsigned state = ControlState::Normal);
  ImageRef imageForState(unsigned state) const;
  ImageRef currentImage() const { return imageForState(state()); }
  void setBackgroundImage(ImageRef image, unsigned state = ControlState::Normal);
  ImageRef backgroundImageForState(unsigned state) const;
  ImageRef currentBackgroundImage() const { return backgroundImageForState(state()); }

  // The title's font, colour and text live on this label; the button sets text and colour.
  const std::shared_ptr<Label>& titleLabel();
  const std::shared_ptr<ImageView>& imageView();

  EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(const EdgeInsets& insets);
  EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(const EdgeInsets& insets);
  bool adjustsImageWhenHighlighted = true;
  bool showsTouchWhenHighlighted = false;

  // Image then title, placed by the content alignments inside the content insets.
  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;

 protected:
  void stateDidChange() override;
  // A system button's title takes the tint: the one set later, or the one of where it moves.
  void tintColorDidChange() override;
  void didMoveToSuperview() override;

 private:
  template <typename T>
  static std::optional<T> lookup(const std::map<unsigned, T>& values, unsigned state);
  void refresh();

  ButtonType type_;
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, AttributedString> attributedTitles_;
  std::map<unsigned, Color> titleColors_;
  std::map<unsigned, ImageRef> images_;
  std::map<unsigned, ImageRef> backgrounds_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
  EdgeInsets contentInsets_, titleInsets_, imageInsets_;
};

}  // namespace ui
