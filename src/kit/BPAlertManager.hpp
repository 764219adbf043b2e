#pragma once

#include <memory>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/View.hpp"
#include "src/kit/BPAlertBackgroundView.hpp"
#include "src/kit/BPAlertContainer.hpp"
#include "src/kit/BPViewPresention.hpp"

// Shows one view as a modal panel in the middle of the key window, over a dimmed background,
// keeps it above the keyboard while the keyboard is up, and takes it away again. One
// presenter serves the whole process.
class BPAlertManager : public BPViewPresention, public std::enable_shared_from_this<BPAlertManager> {
 public:
  static constexpr double kKeyboardFollowTime = 0.2;

  static std::shared_ptr<BPAlertManager> sharedManager();
  // Sets the view as the shared presenter's content and answers the shared presenter.
  static std::shared_ptr<BPAlertManager> initWithView(ui::ViewRef view);

  void showAnimated(bool animated) override;
  void dismissAnimated(bool animated) override;

  void setupForInit();
  void tappedBackgroundView();
  void registerNotification();
  void unregisterNotification();
  void keyboardWillShow(const fnd::Notification& notification);
  void keyboardWillHide(const fnd::Notification& notification);

  // Set once the appearing animation finished; cleared when the presentation is gone.
  bool isVisiable() const { return visible_; }
  bool isKeyboardVisiable() const { return keyboardVisible_; }
  bool isSetuped() const { return setUp_; }
  bool enableBackgroundTapToDisappear = false;
  ui::ViewRef contentView;

  const std::shared_ptr<BPAlertContainer>& container() const { return container_; }
  const std::shared_ptr<BPAlertBackgroundView>& bgView() const { return bgView_; }
  const ui::ViewRef& baseView() const { return baseView_; }

  BPAlertManager() = default;

 private:
  std::shared_ptr<BPAlertContainer> container_;
  std::shared_ptr<BPAlertBackgroundView> bgView_;
  ui::ViewRef baseView_;
  fnd::ObserverBag keyboard_;
  bool setUp_ = false;
  bool visible_ = false;
  // Counts shows and dismissals: an animation's end acts only when nothing came after it.
  unsigned steps_ = 0;
  bool keyboardVisible_ = false;
};
