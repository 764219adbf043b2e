/*
 * Runs the personal information screen: a grouped list with the avatar as its header and the
 * log-out button as its footer. viewDidLoad builds the views and wires their handlers;
 * viewWillAppear refreshes the list and installs a new logoutBlock, which the button reaches
 * through logout. The handlers hold the screen weakly, so an answer that arrives after the screen
 * has gone does nothing.
 */
#include "src/account/UserInfoViewController.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/account/AccountFailure.hpp"
#include "src/account/ChangeHeaderImageController.hpp"
#include "src/account/ModifyNickViewController.hpp"
#include "src/account/ModifyPasswordViewController.hpp"
#include "src/account/PersonCenterModel.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/kit/UIViewControllerSlideMenu.hpp"

namespace {
constexpr int kTextHudMode = 5;
constexpr double kLoggedOutSeconds = 1.0;

// Gives null once the screen has gone. The cast is unchecked, so the weak pointer must come from a
// UserInfoViewController.
std::shared_ptr<UserInfoViewController> lockScreen(const std::weak_ptr<ui::ViewController>& weak) {
  return std::static_pointer_cast<UserInfoViewController>(weak.lock());
}
}  // namespace

void UserInfoViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  setTitle(kTitle);
  const ui::Rect frame = view()->frame();
  infoView_ = std::make_shared<ui::TableView>(frame, ui::TableViewStyle::Grouped);
  infoView_->setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1));
  infoView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);

  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // Wraps a screen factory in a tap handler. The factory runs at each tap, and only when there is
  // a navigation controller, so every push gets a fresh screen.
  auto pushNew = [weak](auto make) {
    return [weak, make] {
      auto self = lockScreen(weak);
      if (!self) return;
      if (auto navigation = self->navigationController()) navigation->pushViewController(make(), true);
    };
  };
  tableDelegate_ = std::make_shared<UserInfoTableDelegate>();
  tableDelegate_->modifyNickBlock = pushNew([] { return ui::make<ModifyNickViewController>(); });
  tableDelegate_->modifyPasswordBlock = pushNew([] { return ui::make<ModifyPasswordViewController>(); });
  // The data source's own cellForRowAtIndexPath uses its own identifier and cell class, so these
  // arguments do not shape the rows.
  tableDatasource_ = std::make_shared<UserInfoTableDataSource>(
      "TheaterIndentifier", TableDataSource::cellClassOf<TWCell>(),
      [](const std::shared_ptr<ui::TableViewCell>&, const std::any&) {});
  infoView_->setDelegate(tableDelegate_);
  infoView_->setDataSource(tableDatasource_);

  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, frame.width(), kHeaderHeight});
  // Centred across the header: at width 320 the avatar starts at x 120, and its 80 points below a
  // top margin of 15 leave 5 of the header's 100.
  headerImage_ = std::make_shared<ui::Button>(
      ui::Rect{(frame.width() - kAvatarSize) / 2, 15, kAvatarSize, kAvatarSize});
  headerImage_->setBackgroundColor(ui::Color::white());
  headerImage_->layer().cornerRadius = 8;
  headerImage_->layer().borderWidth = 0.3;
  headerImage_->layer().borderColor = ui::Color::gray();
  // Without clipping, the background image would cover the rounded corners.
  headerImage_->setClipsToBounds(true);
  headerImage_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = lockScreen(weak)) self->changeHeaderImage();
  });
  // Needs headerImage_, so it comes after the button is made.
  showHeaderImage();
  header->addSubview(headerImage_);
  infoView_->setTableHeaderView(header);
  view()->addSubview(infoView_);

  auto footer = std::make_shared<ui::View>(ui::Rect{20, 0, 280, 100});
  logoutButton_ = std::make_shared<ui::Button>(ui::Rect{0, 10, 280, 44});
  // The list gives its footer the list's width: the button stays in the middle.
  logoutButton_->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin | ui::Autoresize::FlexibleRightMargin);
  logoutButton_->setTitle(kLogOutTitle);
  logoutButton_->setTitleColor(ui::Color::white());
  logoutButton_->titleLabel()->setFont(ui::Font::boldSystem(18));
  logoutButton_->setBackgroundImage(ui::Image::named(kLogOutImage));
  logoutButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = lockScreen(weak)) self->logout();
  });
  footer->addSubview(logoutButton_);
  infoView_->setTableFooterView(footer);
}

void UserInfoViewController::showHeaderImage() {
  headerImage_->setBackgroundImage(ChangeHeaderImageController::currentImage(kFallbackImage));
}

void UserInfoViewController::viewWillAppear(bool animated) {
  UserCenterRootViewController::viewWillAppear(animated);
  // The data source reads the user record as it builds cells, so a nickname changed on the pushed
  // screen shows on return.
  infoView_->reloadData();
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto model = std::make_shared<PersonCenterModel>();
  // The screen owns this block, so it captures the screen weakly; the model is captured strongly
  // and lives at least as long as the block. Until the first appearance logoutBlock is empty and
  // logout does nothing.
  logoutBlock = [weak, model] {
    auto self = lockScreen(weak);
    if (!self) return;
    ZEVOAlertView::showZVHudWithBody(kLoggingOutText, self->view(), kTextHudMode);
    model->LogOutWithFinishBlock(
        [weak] {
          auto screen = lockScreen(weak);
          if (!screen) return;
          // The progress hud is taken down before the success notice goes up, so that the notice
          // is not hidden along with it.
          ZEVOAlertView::hideAllHudViewInview(screen->view(), false);
          ZEVOAlertView::hideAllHudViewWithAnimated(false);
          ZEVOAlertView::showZVHudWithBody(kLoggedOutText, kTextHudMode, kLoggedOutSeconds);
          UIViewControllerSlideMenu::showleftViewController(*screen);
          ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
          // The pop may drop the last other reference to the screen; the locked pointer keeps it
          // alive until this callback ends.
          if (auto navigation = screen->navigationController()) navigation->popViewController(true);
        },
        [weak](const std::optional<ServiceError>& error) {
          // On failure the screen stays where it is, so the user can try again with the same
          // block.
          auto screen = lockScreen(weak);
          if (!screen) return;
          ZEVOAlertView::hideAllHudViewInview(screen->view(), false);
          ZEVOAlertView::hideAllHudViewWithAnimated(false);
          showAccountFailure(error);
        });
  };
}

void UserInfoViewController::logout() {
  if (logoutBlock) logoutBlock();
}

void UserInfoViewController::changeHeaderImage() {
  auto picker = ui::make<ChangeHeaderImageController>();
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The picker outlives this call on the navigation stack, so it refers back weakly. When it
  // reports a change, the avatar is read again through currentImage, with the fallback picture as
  // before.
  picker->changeImageBlock = [weak] {
    if (auto self = lockScreen(weak)) self->showHeaderImage();
  };
  if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

// The base class's own handling runs first, while this screen is still on the stack.
void UserInfoViewController::leftBarAction() {
  UserCenterRootViewController::leftBarAction();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
