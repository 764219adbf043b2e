#pragma once

#include <memory>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/PageControl.hpp"
#include "platform/ui/Window.hpp"
#include "src/kit/DotActivityIndicator.hpp"

// A loading animation over the status bar: page dots whose current dot moves on (style 0)
// or a row of pulsing dots (style 1, the default). There is only ever one.
class StatusBarLoading : public ui::Window {
 public:
  static constexpr double kPageStep = 0.3;
  static constexpr int kPages = 5;

  static std::shared_ptr<StatusBarLoading> sharedInstance();
  // Makes the one overlay while there is none; null once it exists.
  static std::shared_ptr<StatusBarLoading> alloc();
  std::shared_ptr<StatusBarLoading> copy() {
    return std::static_pointer_cast<StatusBarLoading>(shared_from_this());
  }

  void setUp() override;

  int loadingStyle() const { return style_; }
  void setLoadingStyle(int style);
  ui::Color dotColor() const { return dotColor_; }
  void setDotColor(const ui::Color& color);
  double dotRadius() const { return dotRadius_; }
  void setDotRadius(double radius);
  unsigned dotCount() const { return dotCount_; }
  void setDotCount(unsigned count);

  void show();
  void hide();
  void hideAfterDelay(double seconds);
  void startPageControlAnimating();
  void pageControlValueChanged();
  void stopPageControlAnimating();
  void addCustomLoading();
  void addPageControl();

  const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
  const std::shared_ptr<DotActivityIndicator>& customLoading() const { return customLoading_; }
  const fnd::TimerRef& timer() const { return timer_; }

  // Made through alloc() only.
  struct Token {};
  explicit StatusBarLoading(Token);

 private:
  int style_ = -1;
  ui::Color dotColor_ = ui::Color::white();
  unsigned dotCount_ = 3;
  double dotRadius_ = 2.5;
  std::shared_ptr<ui::PageControl> pageControl_;
  std::shared_ptr<DotActivityIndicator> customLoading_;
  fnd::TimerRef timer_;
  fnd::TimerRef hideTimer_;
};
