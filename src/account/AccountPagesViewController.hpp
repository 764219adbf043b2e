#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ScrollViewDelegate.hpp"
#include "platform/ui/TableView.hpp"
#include "src/account/AccountPages.hpp"
#include "src/kit/BPKeyboardManager.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

// The screen the registration and recovery forms share: a phone page and an e-mail page side
// by side under two tabs. A tab shows its page at once; a swipe that comes to rest sets the
// current page and restyles the tabs. A tap anywhere ends editing, and the back button ends
// editing and leaves.
class AccountPagesViewController : public UserCenterRootViewController, public ui::ScrollViewDelegate {
 public:
  void regPhoneButtonAction();
  void regEmailButtonAction();
  void btnActionShow();
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void viewTapped();
  void leftBarAction() override;

  int currentPage() const { return currentPage_; }
  const std::shared_ptr<ui::TableView>& phoneRegisterView() const { return phoneRegisterView_; }
  const std::shared_ptr<ui::TableView>& emailRegisterView() const { return emailRegisterView_; }
  const std::shared_ptr<BPKeyboardManager>& kbdManager() const { return kbdManager_; }
  const std::shared_ptr<ui::Button>& regPhoneButton() const { return pages_.regPhoneButton; }
  const std::shared_ptr<ui::Button>& regEmailButton() const { return pages_.regEmailButton; }
  const std::shared_ptr<TWImageView>& slideImage() const { return pages_.slideImage; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return pages_.scrollView; }

 protected:
  // The custom back button, which runs leftBarAction.
  void setUpBackButton();
  // The tab bar with its two titles, the phone tab selected.
  void buildTabs(const std::string& phoneTitle, const std::string& emailTitle);
  // The paging scroll view on the phone page; the pages go in afterwards.
  void buildScrollView();
  // The tap that ends editing, and the keyboard manager following the phone page.
  void watchTapsAndKeyboard();
  // A block that moves a page's table to the content offset y while a lower field is edited.
  std::function<void()> tableScroller(int page, double y);

  int currentPage_ = 0;
  std::shared_ptr<ui::TableView> phoneRegisterView_, emailRegisterView_;
  std::shared_ptr<BPKeyboardManager> kbdManager_;
  AccountPages pages_;

 private:
  template <typename Run>
  static auto weakly(std::weak_ptr<ui::ViewController> weak, Run run);
};
