#pragma once

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ProgressView.hpp"

// A progress bar with two drawn looks, the player's (a coloured fill over a background picture)
// and the download list's (red on white), that can move towards a new value in small steps.
class ZEVOProgressView : public ui::ProgressView {
 public:
  static constexpr double kStep = 0.01;
  static constexpr double kStepInterval = 0.02;
  enum Look { DownloadLook = 0, PlayerLook = 1 };

  explicit ZEVOProgressView(Style style = Style::Default);
  ~ZEVOProgressView() override;

  // The fill of the player look (red unless set).
  const ui::Color& tintColor() const { return tint_; }
  void setTintColor(const ui::Color& color);
  const ui::ImageRef& backImage() const { return backImage_; }
  void setBackImage(ui::ImageRef image);
  // 1 the player look, 0 the download look; other values draw nothing.
  int progressType() const { return progressType_; }
  void setProgressType(int type);

  // Animated: the value moves towards `progress` by one step every 0.02 s; a new target while it
  // moves only changes where it goes.
  void setProgress(double progress, bool animated = false) override;
  double targetProgress() const { return targetProgress_; }
  // One step of the animation.
  void moveProgress();
  const fnd::TimerRef& progressTimer() const { return progressTimer_; }

  void draw(ui::GraphicsContext& context, const ui::Rect& rect) override;
  void drawZEVOProgressVideoPlayerInRect(ui::GraphicsContext& context, const ui::Rect& rect);
  void drawZEVOProgressDownLoadInRect(ui::GraphicsContext& context, const ui::Rect& rect);

 private:
  void stopTimer();

  ui::Color tint_ = ui::Color::red();
  ui::ImageRef backImage_;
  int progressType_ = PlayerLook;
  double targetProgress_ = 0;
  fnd::TimerRef progressTimer_;
};
