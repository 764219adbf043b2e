/*
 * Runs the drawer menu: viewDidLoad builds the menu view and gives it closures, through which taps
 * on rows and buttons come back here and end as pushes on the navigation stack. The header, the
 * menu data and the header's closures are renewed by viewWillAppearBUCHONG, both when the screen
 * appears and when the refresh notification arrives. The drawer's width follows the pushes: 320
 * before a log-in or registration form, 280 again once the menu has appeared. The closures hold
 * the screen weakly, so a tap or reply that outlives it does nothing.
 */
#include "src/account/PeronCenterViewController.hpp"

#include <algorithm>
#include <array>

#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/DrawerController.hpp"
#include "platform/ui/NavigationBar.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "src/account/AccountFailure.hpp"
#include "src/account/ActivityListScreen.hpp"
#include "src/account/ChangeHeaderImageController.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/account/ModifyNickViewController.hpp"
#include "src/account/ModifyPasswordViewController.hpp"
#include "src/account/OneKeyUserRegisterViewController.hpp"
#include "src/account/PersonCenterModel.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

namespace {

constexpr int kTextHudMode = 5;
constexpr double kLoginFirstSeconds = 1.0;

// Compared with the row's title character for character, so a title reworded in the menu data must
// be reworded here too, or its row opens without a log-in.
const std::array<const char*, 8> kLoginTitles = {"我的下载",   "我的收藏", "播放历史", "我的订单",
                                                 "我的兑换券", "我的互动记录", "我的账户", "地址管理"};

// A missing key or a value that is not text gives an empty string, so an incomplete row reaches
// openRow with empty names instead of throwing.
std::string textOf(const fnd::Json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void PeronCenterViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const ui::Rect frame = view()->frame();
  double width = frame.width();
  auto window = ui::Application::shared().keyWindow();
  // With a window and view 375 wide the menu gets 340; at exactly 320 it keeps the full width.
  if (window && window->bounds().width() > kNarrowWindow) width -= kWideWindowInset;
  personView_ = ui::make<PersonCenterView>(ui::Rect{0, 0, width, frame.height() + 20});
  personView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);

  // The menu view belongs to this screen and keeps these closures, so a strong capture would make
  // a cycle and neither would be freed.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<PeronCenterViewController>(weak.lock()); };
  personView_->loginBlock = [self] {
    auto screen = self();
    if (!screen) return;
    auto login = ui::make<LoginViewController>();
    login->setNeedShowMenu(true);
    screen->pushWidened(login);
  };
  personView_->registeruserBlock = [self] {
    if (auto screen = self()) screen->pushWidened(ui::make<OneKeyUserRegisterViewController>());
  };
  personView_->selectCellBlock = [self](const ui::IndexPath&, const fnd::Json& item) {
    if (auto screen = self())
      screen->openRow(textOf(item, PersonCenterModel::kTitleKey), textOf(item, PersonCenterModel::kClassKey));
  };

  // Starts 20 points higher and is 20 taller, so the bottom edge stays level with the view's
  // frame. It is added before the menu view and therefore lies behind it.
  backgroundView_ = std::make_shared<ui::ImageView>(
      ui::Rect{frame.x(), frame.y() - 20, frame.width(), frame.height() + 20});
  backgroundView_->setImage(ui::Image::named(kBackgroundImage));
  backgroundView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  view()->addSubview(backgroundView_);
  view()->addSubview(personView_);

  observers_.add(kRefreshNotification, [self](const fnd::Notification&) {
    if (auto screen = self()) screen->viewWillAppearBUCHONG();
  });
}

// logOut also calls this directly, so whatever is done here must bear running while another screen
// covers the menu.
void PeronCenterViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (auto drawer = ui::DrawerController::enclosing(*this)) {
    drawer->setCloseDrawerGestureModeMask(ui::CloseDrawerGesture::TapCentre |
                                          ui::CloseDrawerGesture::TapNavigationBar |
                                          ui::CloseDrawerGesture::PanCentre);
  }
  viewWillAppearBUCHONG();
}

void PeronCenterViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // Replaces the width chosen in viewDidLoad with at least 280: bounds of 250 give 280, bounds of
  // 320 stay 320. With a drawer it is handed over as the completion of the width change, otherwise
  // it runs at once.
  auto placeMenu = [weak](bool) {
    auto self = std::static_pointer_cast<PeronCenterViewController>(weak.lock());
    if (!self) return;
    const ui::Rect bounds = self->view()->bounds();
    self->personView_->setFrame({0, 0, std::max(bounds.width(), kDrawerWidth), bounds.height()});
  };
  if (auto drawer = ui::DrawerController::enclosing(*this))
    drawer->setMaximumLeftDrawerWidth(kDrawerWidth, true, placeMenu);
  else
    placeMenu(true);
}

void PeronCenterViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  // The menu hides the bar for itself; a screen it pushes needs the bar for its title and its
  // way back.
  auto navigation = navigationController();
  if (navigation && navigation->topViewController().get() != this) navigation->setNavigationBarHidden(false, animated);
}

void PeronCenterViewController::viewWillAppearBUCHONG() {
  // A refresh can come before viewDidLoad has made the menu view; there is nothing to renew then.
  if (!personView_) return;
  // The bar is the menu's to hide only while the menu is on top: a log-out or an "addHeader"
  // while a pushed screen shows leaves that screen its bar.
  auto navigation = navigationController();
  if (navigation && navigation->topViewController().get() == this) navigation->setNavigationBarHidden(true);
  personView_->addHeaderView();
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<PeronCenterViewController>(weak.lock()); };
  personView_->clickHeaderBlock = [self](long tag) {
    if (auto screen = self()) screen->headerAction(tag);
  };
  std::make_shared<PersonCenterModel>()->requestData(
      [self](const std::any& menu) {
        if (auto screen = self()) screen->personView_->setData(menu);
      },
      {});
  personView_->logoutBlock = [self] {
    if (auto screen = self()) screen->logOut();
  };
}

// These screens go through push, not pushWidened, so the drawer keeps its present width. An
// unknown tag is ignored.
void PeronCenterViewController::headerAction(long tag) {
  switch (tag) {
    case PersonCenterView::kNickTag: {
      auto screen = ui::make<ModifyNickViewController>();
      screen->setTitle(ModifyNickViewController::kTitle);
      screen->setNeedShowMenu(true);
      push(screen);
      break;
    }
    case PersonCenterView::kPasswordTag: {
      auto screen = ui::make<ModifyPasswordViewController>();
      screen->setTitle(ModifyPasswordViewController::kTitle);
      screen->setNeedShowMenu(true);
      push(screen);
      break;
    }
    case PersonCenterView::kLogOutTag:
      askLogOut();
      break;
    case PersonCenterView::kAvatarTag: {
      auto screen = ui::make<ChangeHeaderImageController>();
      screen->setTitle(kAvatarTitle);
      screen->setNeedShowMenu(true);
      std::weak_ptr<ui::ViewController> weak = weak_from_this();
      screen->changeImageBlock = [weak] {
        auto self = std::static_pointer_cast<PeronCenterViewController>(weak.lock());
        if (!self) return;
        // The avatar is looked up when the image changes, not captured beforehand, because a
        // refresh may have rebuilt the header in the meantime.
        const auto& header = self->personView_->personTableView()->tableHeaderView();
        auto avatar = header ? std::dynamic_pointer_cast<ui::ImageView>(
                                   header->viewWithTag(static_cast<int>(PersonCenterView::kAvatarTag)))
                             : nullptr;
        if (avatar) avatar->setImage(ChangeHeaderImageController::currentImage(kChangedAvatarFallback));
      };
      push(screen);
      break;
    }
    default:
      break;
  }
}

void PeronCenterViewController::askLogOut() {
  auto alert = ui::AlertView::make("", kLogOutMessage, "否", {"是"});
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  alert->onClickedButton = [weak](int index) {
    if (index == 0) return;  // the cancel button
    auto self = std::static_pointer_cast<PeronCenterViewController>(weak.lock());
    // Confirming goes through the closure set by the last viewWillAppearBUCHONG, which leads to
    // logOut.
    if (self && self->personView_->logoutBlock) self->personView_->logoutBlock();
  };
  alert->show();
}

void PeronCenterViewController::logOut() {
  ZEVOAlertView::showZVHudWithBody(kLoggingOutText, view(), kTextHudMode);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<PeronCenterViewController>(weak.lock()); };
  std::make_shared<PersonCenterModel>()->LogOutWithFinishBlock(
      [self] {
        auto screen = self();
        if (!screen) return;
        ZEVOAlertView::hideAllHudViewInview(screen->view(), false);
        ZEVOAlertView::hideAllHudViewWithAnimated(false);
        // The push comes first, so the refresh that follows finds the log-in form on top and
        // leaves the navigation bar visible. That refresh rebuilds the header and menu for the
        // logged-out state.
        screen->pushWidened(ui::make<LoginViewController>());
        screen->viewWillAppear(false);
      },
      [self](const std::optional<ServiceError>& error) {
        // A failure neither pushes nor refreshes: the menu stays as it was and the error is
        // reported over it.
        auto screen = self();
        if (!screen) return;
        ZEVOAlertView::hideAllHudViewInview(screen->view(), false);
        ZEVOAlertView::hideAllHudViewWithAnimated(false);
        showAccountFailure(error);
      });
}

bool PeronCenterViewController::needsLogin(const std::string& title) {
  return std::find(kLoginTitles.begin(), kLoginTitles.end(), title) != kLoginTitles.end();
}

// Logged in, index 2 stays 2; logged out, it becomes 5.
long PeronCenterViewController::exchangeIndexByAppStatus(long index) {
  return DataCenter::sharedDataCenter().isLogin() ? index : index + 3;
}

// Makes and configures the screen first and checks the log-in last, so a row that needs a user
// drops the screen it has just made. The class name picks the way of making it, and the casts
// apply each option only to screens that support it.
void PeronCenterViewController::openRow(const std::string& title, const std::string& className) {
  ui::ViewControllerRef screen;
  if (className == "KaJiHuoViewController") {
    screen = ui::ClassRegistry::makeController(className);
  } else if (className == "MyOrderContainterViewController" || className == "JIngCaiHuodongViewController") {
    screen = ui::ClassRegistry::makeStoryboardController(kStoryboard, className);
    if (auto root = std::dynamic_pointer_cast<UserCenterRootViewController>(screen)) root->setRightBarHide();
    if (auto base = std::dynamic_pointer_cast<ZEVO_BaseViewController>(screen)) base->setCanAddBaseView(true);
    auto activities = std::dynamic_pointer_cast<ActivityListScreen>(screen);
    // The name is tested as well as the interface, because the order screen shares this branch and
    // must not be marked as an activity list.
    if (activities && className == "JIngCaiHuodongViewController") activities->setIsActivity(true);
  } else {
    screen = ui::ClassRegistry::makeController(className);
    if (auto root = std::dynamic_pointer_cast<UserCenterRootViewController>(screen)) root->setNavTitle(title);
  }
  if (auto base = std::dynamic_pointer_cast<ZEVO_BaseViewController>(screen)) base->setNeedShowMenu(true);
  if (screen) screen->setTitle(title);
  if (auto navigation = navigationController())
    navigation->navigationBar()->setShadowImage(ui::Image::named(kShadowImage));

  // Tested before the null check below, so a title such as "我的订单" leads a logged-out user to the
  // log-in form even if its class could not be made.
  if (needsLogin(title) && !PersonCenterView::userLoggedIn()) {
    auto login = ui::make<LoginViewController>();
    login->setTitle(kLoginTitle);
    pushWidened(login);
    ZEVOAlertView::showZVHudWithBody(kLoginFirstText, kTextHudMode, kLoginFirstSeconds);
    return;
  }
  if (screen) push(screen);
}

// Widens the drawer before the form arrives; viewDidAppear narrows it again when the menu returns.
void PeronCenterViewController::pushWidened(const ui::ViewControllerRef& screen) {
  if (auto drawer = ui::DrawerController::enclosing(*this)) drawer->setMaximumLeftDrawerWidth(kWideDrawerWidth);
  push(screen);
}

// Without a navigation controller the screen is simply released and nothing opens.
void PeronCenterViewController::push(const ui::ViewControllerRef& screen) {
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
