#pragma once

#include <memory>
#include <string>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Window.hpp"
#include "src/kit/CyclingLabel.hpp"

// A one-line message in a black strip over the status bar; a new message scrolls in.
class MessageStatusBar : public ui::Window {
 public:
  static constexpr double kFadeTime = 0.5;

  static std::shared_ptr<MessageStatusBar> sharedInstance();
  // The given frame is ignored: the overlay always covers the status bar.
  explicit MessageStatusBar(const ui::Rect& frame = {});
  void setUp() override;

  void show();
  void hide();
  void hideAfterDelay(double seconds);
  void updateMessage(const std::string& message);
  const std::shared_ptr<CyclingLabel>& messageLbl() const { return messageLbl_; }

 private:
  std::shared_ptr<CyclingLabel> messageLbl_;
  fnd::TimerRef hideTimer_;
};
