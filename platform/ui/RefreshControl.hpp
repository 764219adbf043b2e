#pragma once

#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/ScrollView.hpp"

namespace ui {

// The pull-down control of a list: placed in a scroll view, it sits above the content. When
// the user drags the content down past kTriggerDistance below its top (with a finger: a mouse
// wheel turned past the top pulls nothing) it starts refreshing and sends ValueChanged (once
// per drag); when the finger lifts, the list keeps kHeight points open at the top for it until
// endRefreshing. beginRefreshing from code starts it without the event.
class RefreshControl : public Control {
 public:
  static constexpr double kHeight = 60;
  static constexpr double kTriggerDistance = 60;

  RefreshControl();
  ~RefreshControl() override;
  void setUp() override;

  bool isRefreshing() const { return refreshing_; }
  void beginRefreshing();
  void endRefreshing();
  const std::shared_ptr<ActivityIndicatorView>& spinner() const { return spinner_; }

  void layoutSubviews() override;

 protected:
  void willMoveToSuperview(View* newSuperview) override;
  void didMoveToSuperview() override;

 private:
  void offsetChanged();
  void draggingChanged();
  void openInset(bool open);

  std::weak_ptr<ScrollView> scrollView_;
  std::shared_ptr<ActivityIndicatorView> spinner_;
  int offsetObserver_ = 0, dragObserver_ = 0;
  bool refreshing_ = false;
  bool firedThisDrag_ = false;
  bool insetOpen_ = false;
};

}  // namespace ui
