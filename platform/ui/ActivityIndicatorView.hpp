/*
 * Declares a view that holds a spinner's style, colour and running state, where starting and
 * stopping also drive its visibility.
 */
#pragma once

#include <optional>

#include "platform/ui/View.hpp"

namespace ui {

// A spinner. Stopped, it hides itself unless told otherwise.
class ActivityIndicatorView : public View {
 public:
  enum class Style { WhiteLarge, White, Gray };
  explicit ActivityIndicatorView(Style style = Style::White);

  Style style() const { return style_; }
  void setStyle(Style style);
  std::optional<Color> color;
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }

  // The size offered is ignored: the style alone decides, 37 or 20 points square.
  Size sizeThatFits(Size) const override;

 private:
  Style style_;
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
};

}  // namespace ui
