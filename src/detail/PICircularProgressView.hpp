#pragma once

#include <optional>
#include <string>

#include "platform/ui/Font.hpp"
#include "platform/ui/View.hpp"

// The download badge of an episode: a 16-point picture with a green pie wedge over it that grows
// clockwise from twelve o'clock with the download's progress. It knows the content id of the
// episode it shows, so that the episode grid finds it by that id.
class PICircularProgressView : public ui::View {
 public:
  using Text = std::optional<std::string>;
  static constexpr double kSide = 16;
  static constexpr const char* kBackgroundPicture = "sign3@2x.png";
  static ui::Color defaultGradientColor() { return ui::Color::rgba(0.51, 0.69, 0.18, 1.0); }

  explicit PICircularProgressView(const ui::Rect& frame = {});

  double progressTS() const { return progressTS_; }
  // Stores the progress as it is given.
  void setProgressTS(double progress);
  // Stores the progress clamped to [0, 1].
  void setProgress(double progress);

  // The two ends of the wedge's vertical gradient; no wedge is drawn without both.
  const std::optional<ui::Color>& progressTopGradientColor() const { return topColor_; }
  void setProgressTopGradientColor(std::optional<ui::Color> color);
  const std::optional<ui::Color>& progressBottomGradientColor() const { return bottomColor_; }
  void setProgressBottomGradientColor(std::optional<ui::Color> color);

  // Looks a badge may be given; the drawing uses none of them.
  int showText = 1;
  int roundedHead = 1;
  int showShadow = 1;
  double thicknessRatio() const { return thicknessRatio_; }
  void setThicknessRatio(double ratio);
  std::optional<ui::Color> innerBackgroundColor, outerBackgroundColor, progressFillColor;
  ui::Color textColor = ui::Color::black();
  ui::Font font = ui::Font::system(10);

  const Text& contentId() const { return contentId_; }
  void setContentId(Text contentId) { contentId_ = std::move(contentId); }

  // The wedge of the progress for a badge of `size`: from twelve o'clock clockwise to
  // progress × 360 − 90 degrees, closed through the centre.
  static ui::BezierPath wedge(ui::Size size, double progress);
  void draw(ui::GraphicsContext& context, const ui::Rect& rect) override;

 private:
  double progressTS_ = 0;
  std::optional<ui::Color> topColor_ = defaultGradientColor();
  std::optional<ui::Color> bottomColor_ = defaultGradientColor();
  double thicknessRatio_ = 0.37;
  Text contentId_;
};
