/*
 * Runs the user-centre tab: a header with two overlapping panels, one for each log-in state, above
 * a table of pages. DataCenter holds the log-in state; the screen reads it on each appearance and
 * again at a tap. Table rows come from two constant tables, one opened by router tag and one by
 * class name, and navigation goes through a VCAirPort made for the occasion. Logging out runs from
 * a confirmation alert through the request to the switch of panels.
 */
#include "src/account/ZEVOUserCenterViewController.hpp"

#include <array>

#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "src/account/AccountFailure.hpp"
#include "src/account/ChangeHeaderImageController.hpp"
#include "src/account/ModifyNickViewController.hpp"
#include "src/account/ModifyPasswordViewController.hpp"
#include "src/account/PersonCenterModel.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/VCAirPort.hpp"

namespace {

// One tagged row. A tag of -1 with a null text fills the unused places of the shorter sections, so
// the text must not be read before the tag has been checked.
struct Row {
  long tag;
  const char* text;
};

// Sections of 3, 2 and 2 rows.
const std::array<std::array<Row, 3>, 3> kRows = {{
    {{{5, "我的订单"}, {7, "我的兑换券"}, {8, "地址管理"}}},
    {{{9, "我的互动记录"}, {11, "播放历史"}, {-1, nullptr}}},
    {{{12, "卡激活"}, {13, "设置"}, {-1, nullptr}}},
}};
// Must agree with the filled places in kRows: a count too high would show a filler row, one too
// low would hide a real page.
constexpr int kRowCounts[3] = {3, 2, 2};
// After the tagged sections: pages the router has no tag for, opened by class name.
struct ClassRow {
  const char* className;
  const char* text;
};
// The position here is the row number in the table, for both the text shown and the page opened,
// so reordering the entries moves both together.
constexpr ClassRow kClassRows[] = {{"MyDownloadViewController", "我的下载"},
                                   {"SystemSettingViewController", "播放设置"},
                                   {"AboutUsViewController", "关于我们"},
                                   {"MyOrderViewController", "我的包月"},
                                   {"AccountRerchergeViewController", "晶币充值"},
                                   {"MyBillViewController", "我的账单"},
                                   {"AppRecommendViewController", "应用推荐"}};
// Follows the tagged sections 0 to 2. Adding a tagged section means moving this index, the limits
// of 3 in the lookups and the section count in the header together.
constexpr int kClassSection = 3;
constexpr const char* kCellIdentifier = "UserCenterCell";
const ui::Color kHeaderColor = ui::Color::rgba(0.80, 0.16, 0.16, 1);

// Makes a router that navigates from the given screen. shared_from_this() needs the screen to be
// owned by a shared_ptr already, so this can't be called from a constructor.
std::shared_ptr<VCAirPort> routerFrom(ui::ViewController& screen) {
  auto router = VCAirPort::make();
  router->setPasVC(screen.shared_from_this());
  return router;
}

std::shared_ptr<ui::Button> headerButton(const ui::Rect& frame, const char* title, double fontSize) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setTitle(title);
  button->setTitleColor(ui::Color::white());
  button->titleLabel()->setFont(ui::Font::system(fontSize));
  button->layer().borderWidth = 1;
  button->layer().borderColor = ui::Color::white().withAlpha(0.8);
  button->layer().cornerRadius = 4;
  return button;
}

std::shared_ptr<ui::Label> whiteLabel(const ui::Rect& frame, const std::string& text, const ui::Font& font) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setText(text);
  label->setFont(font);
  label->setTextColor(ui::Color::white());
  label->setBackgroundColor(ui::Color::clear());
  return label;
}

}  // namespace

// Checks the place before indexing, so any pair of numbers is allowed: (1, 1) gives 11, while (1,
// 2) lies past that section's two rows and gives -1.
long ZEVOUserCenterViewController::tagForRow(int section, int row) {
  if (section < 0 || section >= 3 || row < 0 || row >= kRowCounts[section]) return -1;
  return kRows[static_cast<std::size_t>(section)][static_cast<std::size_t>(row)].tag;
}

// Leans on tagForRow() for the range check. Filler places and places outside the table give an
// empty text, never the null pointer stored in the filler.
const char* ZEVOUserCenterViewController::textForRow(int section, int row) {
  if (tagForRow(section, row) < 0) return "";
  return kRows[static_cast<std::size_t>(section)][static_cast<std::size_t>(row)].text;
}

ui::ViewControllerRef ZEVOUserCenterViewController::viewControllerFromStoryboard() {
  return ui::ClassRegistry::makeStoryboardController(kStoryboard, kClassName);
}

ZEVOUserCenterViewController::ZEVOUserCenterViewController()
    : TableViewController(ui::TableViewStyle::Grouped) {
  setTabBarItem(std::make_shared<ui::TabBarItem>(kTabTitle, ui::Image::named("mune_icon05_up"),
                                                 ui::Image::named("mune_icon05_down")));
}

void ZEVOUserCenterViewController::viewDidLoad() {
  TableViewController::viewDidLoad();
  UIViewControllerNavigationSetup::setupBarItemsForRootViewController(*this);
  // Creates imgHead_ and the panels, so it has to come before the lines below that use the avatar.
  buildHeader();
  // Half of the avatar's 80-point side, which makes it a circle; clipping is needed for the
  // picture itself to be cut to that shape.
  imgHead_->layer().cornerRadius = 40;
  imgHead_->setClipsToBounds(true);
  imgHead_->setImage(currentImage());
}

void ZEVOUserCenterViewController::buildHeader() {
  const double width = ui::Screen::bounds().size.width;
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, kHeaderHeight});
  header->setBackgroundColor(kHeaderColor);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // Turns a member function into a tap handler. The handler holds the screen weakly, because the
  // screen owns the header and the header owns the buttons; once the screen is gone, a tap does
  // nothing.
  auto action = [weak](void (ZEVOUserCenterViewController::*member)()) {
    return [weak, member](ui::Control&) {
      if (auto self = std::static_pointer_cast<ZEVOUserCenterViewController>(weak.lock()))
        ((*self).*member)();
    };
  };

  imgHead_ = std::make_shared<ui::ImageView>(ui::Rect{20, 22, 80, 80});
  imgHead_->layer().borderWidth = 2;
  imgHead_->layer().borderColor = ui::Color::white();
  // Image views ignore touches by default, so without this the tap recognizer below would never
  // fire.
  imgHead_->setUserInteractionEnabled(true);
  imgHead_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto self = std::static_pointer_cast<ZEVOUserCenterViewController>(weak.lock()))
      self->selectHeadImg();
  }));
  header->addSubview(imgHead_);

  // Both panels take this same frame, leaving 10 points at the right, and showLoginState() keeps
  // just one of them visible.
  const ui::Rect panel{115, 22, width - 125, 80};
  viewLogin_ = std::make_shared<ui::View>(panel);
  viewLogin_->addSubview(whiteLabel({0, 6, panel.size.width, 24}, kNotLoggedInText, ui::Font::system(17)));
  auto login = headerButton({0, 42, 96, 32}, kLoginTitle, 15);
  login->addTarget(ui::ControlEvent::TouchUpInside, action(&ZEVOUserCenterViewController::loginOrRegister));
  viewLogin_->addSubview(login);
  header->addSubview(viewLogin_);

  viewInfo_ = std::make_shared<ui::View>(panel);
  labelName_ = whiteLabel({0, 2, panel.size.width, 26}, "", ui::Font::boldSystem(18));
  viewInfo_->addSubview(labelName_);
  imgVip_ = std::make_shared<ui::ImageView>(ui::Rect{0, 31, 36, 16});
  imgVip_->setImage(ui::Image::named("user_vip"));
  viewInfo_->addSubview(imgVip_);
  const std::array<std::pair<const char*, void (ZEVOUserCenterViewController::*)()>, 3> actions = {{
      {kNickTitle, &ZEVOUserCenterViewController::updateName},
      {kPasswordTitle, &ZEVOUserCenterViewController::updatePwd},
      {kLogOutTitle, &ZEVOUserCenterViewController::logOut},
  }};
  // Running left edge of the three buttons, with 6 points between them: they span 0 to 68, 74 to
  // 142 and 148 to 196. The last is narrower for its shorter title.
  double x = 0;
  for (const auto& [title, member] : actions) {
    const double w = member == &ZEVOUserCenterViewController::logOut ? 48 : 68;
    auto button = headerButton({x, 54, w, 26}, title, 13);
    button->addTarget(ui::ControlEvent::TouchUpInside, action(member));
    viewInfo_->addSubview(button);
    x += w + 6;
  }
  header->addSubview(viewInfo_);

  // Lies along the bottom of the header, from 116 to 160, below the avatar and the panels, which
  // end at 102.
  auto strip = std::make_shared<ui::View>(ui::Rect{0, kHeaderHeight - 44, width, 44});
  strip->setBackgroundColor(ui::Color::black().withAlpha(0.2));
  auto collection = std::make_shared<ui::Button>(ui::Rect{0, 0, width, 44});
  collection->setTitle(kCollectionTitle);
  collection->setTitleColor(ui::Color::white());
  collection->titleLabel()->setFont(ui::Font::system(16));
  collection->addTarget(ui::ControlEvent::TouchUpInside, action(&ZEVOUserCenterViewController::myCollection));
  strip->addSubview(collection);
  header->addSubview(strip);

  tableView()->setTableHeaderView(header);
  // Both panels start out visible, so one is hidden here before the header is first seen.
  showLoginState();
}

// The log-in state or the nickname may have changed on a screen opened from here, so the header is
// refreshed on each return.
void ZEVOUserCenterViewController::viewWillAppear(bool animated) {
  TableViewController::viewWillAppear(animated);
  showLoginState();
}

// Needs the panels made by buildHeader(). The name is written only when logged in; a missing user
// or nickname shows as an empty text.
void ZEVOUserCenterViewController::showLoginState() {
  auto& center = DataCenter::sharedDataCenter();
  const bool loggedIn = center.isLogin();
  viewInfo_->setHidden(!loggedIn);
  viewLogin_->setHidden(loggedIn);
  if (loggedIn) labelName_->setText(center.userInfo() ? center.userInfo()->nickName().value_or("") : "");
}

int ZEVOUserCenterViewController::numberOfRowsInSection(ui::TableView&, int section) {
  if (section == kClassSection) return static_cast<int>(std::size(kClassRows));
  return section >= 0 && section < 3 ? kRowCounts[section] : 0;
}

std::shared_ptr<ui::TableViewCell> ZEVOUserCenterViewController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& path) {
  // A reused cell may still carry another row's text, so the text is set below for new and reused
  // cells alike.
  auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->textLabel()->setText(path.section == kClassSection ? kClassRows[path.row].text
                                                            : textForRow(path.section, path.row));
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  return cell;
}

// The log-in check comes before the row is looked at, so without a log-in any row leads to the
// same log-in screen. When logged in, the section decides between opening by tag and opening by
// class name.
void ZEVOUserCenterViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  if (DataCenter::sharedDataCenter().isLogin()) {
    if (path.section != kClassSection) {
      routerFrom(*this)->pushVCWithTag(tagForRow(path.section, path.row));
      return;
    }
    const ClassRow& row = kClassRows[path.row];
    auto page = ui::ClassRegistry::makeController(row.className);
    // A class name that yields no controller makes the tap end here, with no page opened.
    if (!page) return;
    // The pushed page takes the row's text as its title, so the list and the page agree.
    page->setTitle(row.text);
    page->hidesBottomBarWhenPushed = true;
    routerFrom(*this)->pushVC(page);
    return;
  }
  // The log-in screen is presented over this one, so the row is deselected first and isn't still
  // highlighted afterwards.
  table.deselectRowAtIndexPath(path, true);
  routerFrom(*this)->presentVCWithTag(kLoginTag);
}

// Not a plain query: a false answer has already presented the log-in screen. Callers should just
// return and not present it again. Code that only wants to know the state asks DataCenter instead.
bool ZEVOUserCenterViewController::isLogin() {
  if (DataCenter::sharedDataCenter().isLogin()) return true;
  routerFrom(*this)->presentVCWithTag(kLoginTag);
  return false;
}

void ZEVOUserCenterViewController::myCollection() {
  if (DataCenter::sharedDataCenter().isLogin())
    routerFrom(*this)->pushVCWithTag(kFavouritesTag);
  else
    routerFrom(*this)->presentVCWithTag(kLoginTag);
}

void ZEVOUserCenterViewController::myMessage() {
  if (!DataCenter::sharedDataCenter().isLogin()) routerFrom(*this)->presentVCWithTag(kLoginTag);
}

void ZEVOUserCenterViewController::updateName() {
  if (!isLogin()) return;
  auto screen = ui::make<ModifyNickViewController>();
  screen->setTitle(ModifyNickViewController::kTitle);
  routerFrom(*this)->pushVC(screen);
}

void ZEVOUserCenterViewController::updatePwd() {
  if (!isLogin()) return;
  auto screen = ui::make<ModifyPasswordViewController>();
  screen->setTitle(ModifyPasswordViewController::kTitle);
  routerFrom(*this)->pushVC(screen);
}

void ZEVOUserCenterViewController::selectHeadImg() {
  if (!isLogin()) return;
  auto screen = ui::make<ChangeHeaderImageController>();
  screen->setTitle(ChangeHeaderImageController::kTitle);
  screen->setNeedShowMenu(true);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // Lets the picture screen refresh the avatar here. viewWillAppear() updates only the panels and
  // the name, so without this block the old picture would stay. The weak pointer lets this screen
  // go away first.
  screen->changeImageBlock = [weak] {
    if (auto self = std::static_pointer_cast<ZEVOUserCenterViewController>(weak.lock()))
      self->imgHead_->setImage(self->currentImage());
  };
  routerFrom(*this)->pushVC(screen);
}

void ZEVOUserCenterViewController::logOut() {
  auto alert = ui::AlertView::make("", kLogOutMessage, "否", {"是"});
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  alert->onClickedButton = [weak](int index) {
    // Index 0 is the cancel button "否", and 1 is the first of the other buttons, "是". Only the
    // latter starts the request.
    if (index != 1) return;
    if (auto self = std::static_pointer_cast<ZEVOUserCenterViewController>(weak.lock()))
      self->requestLogout();
  };
  alert->show();
}

void ZEVOUserCenterViewController::requestLogout() {
  ZEVOAlertView::showZVHudWithBody(kLoggingOutText, view(), 5);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // Each reply block locks the screen anew when it runs, so a reply that arrives after the screen
  // is gone is dropped without touching the interface.
  auto self = [weak] { return std::static_pointer_cast<ZEVOUserCenterViewController>(weak.lock()); };
  std::make_shared<PersonCenterModel>()->LogOutWithFinishBlock(
      [self] {
        auto screen = self();
        if (!screen) return;
        // Both outcomes first take down the progress note put on this view above; otherwise it
        // could stay over the result.
        ZEVOAlertView::hideAllHudViewInview(screen->view(), false);
        ZEVOAlertView::showZVHudWithBody(kLoggedOutText, 5, 1.0);
        ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
        // The local pointer screen keeps the controller alive through the pop, so the call after
        // it is still valid.
        if (auto navigation = screen->navigationController()) navigation->popViewController(true);
        screen->logOutFinish();
      },
      [self](const std::optional<ServiceError>& error) {
        // On failure the panels are left as they are and the reason is shown to the user.
        auto screen = self();
        if (!screen) return;
        ZEVOAlertView::hideAllHudViewInview(screen->view(), false);
        showAccountFailure(error);
      });
}

// Switches the panels directly, without asking DataCenter as showLoginState() does. The old name
// stays in the hidden label until the next logged-in refresh overwrites it.
void ZEVOUserCenterViewController::logOutFinish() {
  viewInfo_->setHidden(true);
  viewLogin_->setHidden(false);
}

// Shared by the first display and by the refresh after a picture change, so both use the same
// fallback picture.
ui::ImageRef ZEVOUserCenterViewController::currentImage() const {
  return ChangeHeaderImageController::currentImage(kFallbackImage);
}
