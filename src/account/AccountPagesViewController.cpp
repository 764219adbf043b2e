/*
 * Joins a phone form and an e-mail form to two tabs, one paging scroll view and the keyboard
 * manager. A tab press goes straight to showPage for its page; a swipe that comes to rest first
 * sets currentPage_ and then reaches the same call through btnActionShow. The blocks given to the
 * tabs, the back button, the tap and the table scroller hold the screen weakly, because the
 * screen's own views may keep them. The phone table must be set before watchTapsAndKeyboard, which
 * passes on the pointer as it stands.
 */
#include "src/account/AccountPagesViewController.hpp"

#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"

// Runs `run` with the screen while it lives; the blocks the screen hands out never keep it.
template <typename Run>
auto AccountPagesViewController::weakly(std::weak_ptr<ui::ViewController> weak, Run run) {
  return [weak = std::move(weak), run](auto&&...) {
    // The block accepts and ignores whatever arguments its caller passes, so one helper serves
    // callbacks of different shapes.
    if (auto self = std::dynamic_pointer_cast<AccountPagesViewController>(weak.lock())) run(*self);
  };
}

void AccountPagesViewController::setUpBackButton() {
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(
      *this, weakly(weak_from_this(), [](AccountPagesViewController& self) { self.leftBarAction(); }));
}

void AccountPagesViewController::buildTabs(const std::string& phoneTitle, const std::string& emailTitle) {
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  pages_.initSlideTitleBar(*view(), phoneTitle, emailTitle, [weak](int page) {
    auto self = std::dynamic_pointer_cast<AccountPagesViewController>(weak.lock());
    if (!self) return;
    if (page == 0)
      self->regPhoneButtonAction();
    else
      self->regEmailButtonAction();
  });
}

void AccountPagesViewController::buildScrollView() {
  pages_.initScrollView(*view(), std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
  currentPage_ = 0;
}

void AccountPagesViewController::watchTapsAndKeyboard() {
  auto tap = std::make_shared<ui::TapGestureRecognizer>(
      weakly(weak_from_this(), [](AccountPagesViewController& self) { self.viewTapped(); }));
  // Touches still reach the control under the finger, so a button press that also ends editing
  // isn't cancelled.
  tap->cancelsTouchesInView = false;
  view()->addGestureRecognizer(tap);
  kbdManager_ = BPKeyboardManager::defaultManager();
  kbdManager_->setScrollView(phoneRegisterView_);
}

std::function<void()> AccountPagesViewController::tableScroller(int page, double y) {
  // The table is looked up when the block runs, not when it is made, so a block may be prepared
  // before its page exists.
  return weakly(weak_from_this(), [page, y](AccountPagesViewController& self) {
    AccountPages::scrollTable(page == 0 ? self.phoneRegisterView_ : self.emailRegisterView_, y);
  });
}

void AccountPagesViewController::regPhoneButtonAction() {
  pages_.showPage(*view(), 0, phoneRegisterView_, kbdManager_);
}

void AccountPagesViewController::regEmailButtonAction() {
  pages_.showPage(*view(), 1, emailRegisterView_, kbdManager_);
}

void AccountPagesViewController::btnActionShow() {
  if (currentPage_ != 0)
    regEmailButtonAction();
  else
    regPhoneButtonAction();
}

void AccountPagesViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  // Only the paging view may change the page; news of another scroll view is dropped.
  if (&scrollView != pages_.scrollView.get()) return;
  currentPage_ = pages_.pageAfterSwipe();
  btnActionShow();
}

void AccountPagesViewController::viewTapped() {
  view()->endEditing(true);
}

void AccountPagesViewController::leftBarAction() {
  view()->endEditing(true);
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
