/*
 * Drives the account side menu as a user would, with taps on rows and header buttons, inside a
 * real drawer and navigation stack. showMenu builds that tree; openRow and backToMenu then push
 * one screen and return to the root, and settleDrawer is called in between because widths, bars
 * and titles are checked once movement has ended. Log-in state, the stored avatar index and the
 * "addHeader" notification are shared across the program, so a test sets them before the menu is
 * built or rebuilt. The same numbers recur throughout: a drawer of 280 points, or 320 under the
 * log-in form, and a header 80 high when logged out and 120 when logged in.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/DrawerController.hpp"
#include "platform/ui/TableView.hpp"
#include "src/account/ActivityListScreen.hpp"
#include "src/account/ChangeHeaderImageController.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/account/ModifyNickViewController.hpp"
#include "src/account/ModifyPasswordViewController.hpp"
#include "src/account/OneKeyUserRegisterViewController.hpp"
#include "src/account/PeronCenterViewController.hpp"
#include "src/account/PersonCenterModel.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/kit/UIViewControllerSlideMenu.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/account/AccountFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace at {
namespace {

// A row's screen that writes down what the menu set on it; it has a right bar to hide.
class SideMenuRowScreen : public UserCenterRootViewController, public ActivityListScreen {
 public:
  explicit SideMenuRowScreen(std::string name) : name(std::move(name)) {}
  void setIsActivity(bool activity) override { isActivity = activity; }
  std::string name;
  // Empty until setIsActivity is called, which keeps "never told" apart from "told false". The
  // orders row is expected to leave it empty.
  std::optional<bool> isActivity;

  // Builds the screen with its navigation bar and a visible right button already in place. A right
  // bar found hidden later must therefore have been hidden by the menu, not missing from the
  // start. The lambda keeps its own copy of the name, so it can run after the caller's string is
  // gone.
  static ui::ClassRegistry::ControllerFactory factory(const std::string& name) {
    return [name] {
      auto screen = ui::make<SideMenuRowScreen>(name);
      screen->initNavigationBar();
      screen->showRightBarButton(true);
      return screen;
    };
  }
};

constexpr const char* kMyOrder = "MyOrder";
// Both scenes are registered under the one storyboard name kMyOrder, although the first row of the
// menu is about activities and not orders.
const char* const kStoryboardScenes[] = {"MyOrderContainterViewController", "JIngCaiHuodongViewController"};

class SideMenuTest : public AccountFixture {
 protected:
  void TearDown() override {
    // Other suites expect the router's placeholders in the storyboard.
    for (const char* name : kStoryboardScenes) {
      // The name is copied into a std::string of the lambda's own, so each placeholder reports the
      // class name it was registered under.
      ui::ClassRegistry::registerStoryboardController(
          kMyOrder, name, [name = std::string(name)] { return ui::make<AirPortPlaceholderScreen>(name); });
    }
    // The screens are let go before the base fixture tears down what they were built on.
    menu.reset();
    drawer.reset();
    centre.reset();
    AccountFixture::TearDown();
  }

  // The menu in its navigation stack as the drawer's left side, over a centre screen, open.
  void showMenu() {
    // Messages left from an earlier step go first, so text read later belongs to this menu.
    dropHuds();
    // Every call makes a new menu, stack and drawer. Tests that loop over states or window widths
    // rely on this, since a header is built for the state found at that moment.
    menu = ui::make<PeronCenterViewController>();
    stack = ui::make<rotateNaviViewController>(menu);
    centre = ui::make<ui::ViewController>();
    centre->setTitle("首页");
    centre->view()->setBackgroundColor(ui::Color::rgba(0.93, 0.93, 0.95, 1));
    auto label = std::make_shared<ui::Label>(ui::Rect{20, 200, 280, 30});
    label->setText("首页");
    centre->view()->addSubview(label);
    // The centre gets a navigation stack of its own, so pushes made by the menu land in stack and
    // leave the centre screen alone.
    drawer = ui::DrawerController::make(ui::make<rotateNaviViewController>(centre), stack);
    window()->setRootViewController(drawer);
    drawer->openLeftDrawer(false);
    settleDrawer();
  }
  // Waits for the controller transitions first, then up to 5 seconds for view animations to reach
  // zero, then lets the remaining work run. Frames and the top screen are read only after this.
  void settleDrawer() {
    EXPECT_TRUE(finishTransitions());
    EXPECT_TRUE(runUntil([] { return ui::View::runningAnimationCount() == 0; }, 5));
    settle();
  }
  // The row is scrolled into view and the table laid out before the cell is asked for, so rows
  // below the visible part can be tapped as well. Callers still check the result for null.
  ui::ViewRef rowCell(int section, int row) {
    auto table = menu->personView()->personTableView();
    table->scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::Middle, false);
    table->layoutIfNeeded();
    return table->cellForRowAtIndexPath({section, row});
  }
  // Taps a row and waits for the screen it pushes.
  ui::ViewControllerRef openRow(int section, int row) {
    dropHuds();
    EXPECT_TRUE(press(rowCell(section, row)));
    // Two controllers means the menu plus one pushed screen, so this works only when the stack
    // starts at its root. Call backToMenu between rows, or the count would already be two or would
    // go past it.
    EXPECT_TRUE(runUntil(
        [&] {
          settle();
          return stack->viewControllers().size() == 2;
        },
        5));
    return stack->topViewController();
  }
  // Pops without animation, which also gives the menu the chance to take back its drawer width and
  // hide the navigation bar before the next step.
  void backToMenu() {
    stack->popToRootViewController(false);
    settleDrawer();
  }
  // Asks the menu each time, because "addHeader" replaces the header and a kept pointer could
  // refer to the old one.
  std::shared_ptr<ui::View> header() const { return menu->personView()->headerView(); }

  std::shared_ptr<PeronCenterViewController> menu;
  std::shared_ptr<ui::DrawerController> drawer;
  std::shared_ptr<ui::ViewController> centre;
};

// One expected row: its place in the table, its title, the class it opens and whether it demands a
// user.
struct MenuRow {
  int section, row;
  const char* title;
  const char* className;
  bool needsLogin;
};

// Used both for the model's data and for the taps. The groups hold 4, 3 and 2 rows, nine in all,
// and six of them need a log-in.
const MenuRow kMenuRows[] = {
    {0, 0, "精彩活动", "JIngCaiHuodongViewController", false},
    {0, 1, "我的订单", "MyOrderContainterViewController", true},
    {0, 2, "我的兑换券", "DHPushViewController", true},
    {0, 3, "地址管理", "MyAddressViewController", true},
    {1, 0, "我的互动记录", "HuDongViewController", true},
    {1, 1, "我的收藏", "MyFavoriteViewController", true},
    {1, 2, "播放历史", "PlayHistoryViewController", true},
    {2, 0, "卡激活", "KaJiHuoViewController", false},
    {2, 1, "系统设置", "NewSytemBottomViewController", false},
};

TEST_F(SideMenuTest, TheModelBuildsThreeGroupsAndReadsTheStoredUser) {
  std::optional<PersonCenterMenu> built;
  bool failed = false;
  PersonCenterModel model;
  // Both callbacks write to locals by reference. That works because the model answers before
  // requestData returns, as the check on built right after it confirms.
  model.requestData([&](const std::any& menu) { built = std::any_cast<PersonCenterMenu>(menu); },
                    [&](const std::optional<ServiceError>&) { failed = true; });
  ASSERT_TRUE(built);  // at once
  EXPECT_FALSE(failed);
  EXPECT_FALSE(built->userInfo);
  ASSERT_EQ(built->centerArray.size(), 3u);
  EXPECT_EQ(built->centerArray[0].size(), 4u);
  EXPECT_EQ(built->centerArray[1].size(), 3u);
  EXPECT_EQ(built->centerArray[2].size(), 2u);
  for (const auto& row : kMenuRows) {
    const auto& entry = built->centerArray[row.section][row.row];
    EXPECT_EQ(entry["PCcelllable"], row.title);
    EXPECT_EQ(entry["PCDetailVC"], row.className);
    EXPECT_EQ(entry["PCSUBLABLE"], row.section == 2 ? fnd::Json("null") : fnd::Json(0));
  }
  EXPECT_EQ(built->centerArray[0][0]["PCcellImage"], "left_menu11.png");
  EXPECT_EQ(built->centerArray[2][1]["PCcellImage"], "left_menu01");

  logInDemo();
  // The same model is asked again after the log-in, which shows that the stored user is read on
  // each request and not kept from the first one. The failure callback is left empty here.
  model.requestData([&](const std::any& menu) { built = std::any_cast<PersonCenterMenu>(menu); }, {});
  ASSERT_TRUE(built->userInfo);
  EXPECT_EQ(built->userInfo->nickName(), kDemoNickName);
  // With a user logged in, index 2 maps to itself; the next test shows that it becomes 5 once the
  // log-in flag is off.
  EXPECT_EQ(PeronCenterViewController::exchangeIndexByAppStatus(2), 2);
}

// Every row, in three log-in states: the row's screen, or the log-in screen with "请先登录".
TEST_F(SideMenuTest, RowsThatNeedAUserLeadToTheLogInScreen) {
  enum class State { LoggedOut, NoNickname, Named };
  // The order matters: each state adds to the one before, and logInDemo comes last because it
  // leaves a full user record behind. With nine rows in three states there are 27 taps; the six
  // guarded rows lead to the log-in form in the first two states, which makes 12, and the other 15
  // open their own screen.
  for (State state : {State::LoggedOut, State::NoNickname, State::Named}) {
    SCOPED_TRACE(state == State::LoggedOut ? "logged out" : state == State::NoNickname ? "no nickname" : "named");
    if (state == State::Named) logInDemo();
    // Logged in on the data centre, but no stored record with a nickname.
    if (state == State::NoNickname) DataCenter::sharedDataCenter().setIsLogin(true);
    showMenu();
    for (const auto& row : kMenuRows) {
      SCOPED_TRACE(row.title);
      auto cell = rowCell(row.section, row.row);
      ASSERT_TRUE(cell);
      EXPECT_TRUE(zt::findText(cell, row.title));
      auto screen = openRow(row.section, row.row);
      ASSERT_TRUE(screen);
      // The log-in flag alone is not enough. In the NoNickname state it is set, yet guarded rows
      // still lead to the log-in form.
      if (row.needsLogin && state != State::Named) {
        auto login = std::dynamic_pointer_cast<LoginViewController>(screen);
        ASSERT_TRUE(login);
        EXPECT_EQ(login->title(), "登录");
        EXPECT_EQ(hudText(), "请先登录");
        // The form takes the whole window, as when the header's button opens it.
        EXPECT_EQ(drawer->maximumLeftDrawerWidth(), 320);
      } else {
        EXPECT_FALSE(std::dynamic_pointer_cast<LoginViewController>(screen));
        EXPECT_EQ(drawer->maximumLeftDrawerWidth(), 280);
        EXPECT_EQ(screen->title(), row.title);
        auto base = std::dynamic_pointer_cast<ZEVO_BaseViewController>(screen);
        ASSERT_TRUE(base);
        EXPECT_TRUE(base->needShowMenu());
        // The class name can be read only from a placeholder. Where a row has a real screen, the
        // title checked above stands for it.
        if (auto placeholder = std::dynamic_pointer_cast<AirPortPlaceholderScreen>(screen))
          EXPECT_EQ(placeholder->className(), row.className);
      }
      // Needed for the next row too: after a log-in form the drawer is 320 wide, and a row that
      // opens its own screen expects 280 again.
      backToMenu();
    }
  }
  // The last state left the user logged in, so the index is unchanged here; clearing the flag
  // alone turns it into 5.
  EXPECT_EQ(PeronCenterViewController::exchangeIndexByAppStatus(2), 2);
  DataCenter::sharedDataCenter().setIsLogin(false);
  EXPECT_EQ(PeronCenterViewController::exchangeIndexByAppStatus(2), 5);
}

TEST_F(SideMenuTest, TheStoryboardScenesAndTitledScreensGetWhatTheMenuSets) {
  for (const char* name : kStoryboardScenes)
    ui::ClassRegistry::registerStoryboardController(kMyOrder, name, SideMenuRowScreen::factory(name));
  // This one is registered by class name only, outside any storyboard, to reach the other way the
  // menu creates screens.
  ui::ClassRegistry::registerController("SideMenuTitledScreen", SideMenuRowScreen::factory("SideMenuTitledScreen"));
  logInDemo();
  showMenu();

  struct Case {
    int section, row;
    const char* title;
    // What setIsActivity should have received; nullopt means that it must not be called at all.
    std::optional<bool> isActivity;
  };
  for (const Case& c : {Case{0, 0, "精彩活动", true}, Case{0, 1, "我的订单", std::nullopt}}) {
    SCOPED_TRACE(c.title);
    auto screen = std::dynamic_pointer_cast<SideMenuRowScreen>(openRow(c.section, c.row));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), c.title);
    EXPECT_TRUE(screen->rightBar()->isHidden());
    EXPECT_TRUE(screen->canAddBaseView());
    EXPECT_TRUE(screen->needShowMenu());
    EXPECT_EQ(screen->isActivity, c.isActivity);
    // Storyboard scenes get the plain title only. Screens made by class name, further down, get
    // the navigation title as well.
    EXPECT_FALSE(screen->navTitle());
    backToMenu();
  }
  // A screen made by its class name: the title also as its navigation title, and no storyboard
  // settings.
  menu->openRow("我的收藏", "SideMenuTitledScreen");
  // The menu's own openRow was called directly, without a tap on a cell, so only the push itself
  // has to finish.
  ASSERT_TRUE(finishTransitions());
  auto titled = std::dynamic_pointer_cast<SideMenuRowScreen>(stack->topViewController());
  ASSERT_TRUE(titled);
  EXPECT_EQ(titled->navTitle(), "我的收藏");
  EXPECT_EQ(titled->title(), "我的收藏");
  EXPECT_TRUE(titled->needShowMenu());
  EXPECT_FALSE(titled->canAddBaseView());
  EXPECT_FALSE(titled->rightBar()->isHidden());
  EXPECT_FALSE(titled->isActivity);
  EXPECT_EQ(stack->navigationBar()->shadowImage(), ui::Image::named("top_line"));
  backToMenu();

  // A class nobody registered opens nothing.
  menu->openRow("播放历史", "NoSuchViewController");
  settle();
  // Just the menu remains, so an unknown class name is ignored without pushing an empty screen.
  EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(SideMenuTest, LoggedOutTheHeaderOffersTheLogIn) {
  showMenu();
  EXPECT_EQ(header()->frame().height(), 80);
  EXPECT_EQ(menu->personView()->iv_user()->image(), ui::Image::named("headphoto01"));
  // The avatar carries tag 165 only when someone is logged in. Logged out, the image view exists
  // but cannot be found by that tag.
  EXPECT_FALSE(zt::findTag(header(), 165));
  EXPECT_FALSE(zt::findButton(header(), "注销换号"));
  auto login = menu->personView()->bt_login();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->currentTitle(), "登录/注册");
  EXPECT_FALSE(menu->personView()->bt_register());
  EXPECT_FALSE(menu->personView()->bt_logout());
  EXPECT_TRUE(zt::isShown(*login));

  ASSERT_TRUE(press(login));
  // Read before settling: the drawer is widened by the tap itself, not when the push has finished.
  EXPECT_EQ(drawer->maximumLeftDrawerWidth(), 320);
  settleDrawer();
  auto screen = std::dynamic_pointer_cast<LoginViewController>(stack->topViewController());
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->needShowMenu());
  EXPECT_FALSE(stack->isNavigationBarHidden());
  backToMenu();
  // The bar follows the screen on top: shown over the log-in form so that there is a way back,
  // hidden again over the menu.
  EXPECT_TRUE(stack->isNavigationBarHidden());
  EXPECT_EQ(drawer->maximumLeftDrawerWidth(), 280);

  // The registration hook (attached to no control) opens the one-key registration the same way.
  menu->personView()->registerUser();
  EXPECT_EQ(drawer->maximumLeftDrawerWidth(), 320);
  settleDrawer();
  EXPECT_TRUE(std::dynamic_pointer_cast<OneKeyUserRegisterViewController>(stack->topViewController()));
}

TEST_F(SideMenuTest, LoggedInTheHeaderShowsTheUserAndOpensTheProfileScreens) {
  logInDemo();
  showMenu();
  EXPECT_EQ(header()->frame().height(), 120);
  EXPECT_EQ(menu->personView()->lb_num()->text(), kDemoNickName);
  EXPECT_EQ(menu->personView()->iv_user()->tag(), 165);
  // All three account buttons lie wholly inside the drawer's list, where a finger reaches them.
  const auto& table = menu->personView()->personTableView();
  for (int tag : {160, 161, 162}) {
    auto button = zt::findTag(header(), tag);
    ASSERT_TRUE(button);
    // The button's bounds are converted to the table's coordinates, because its own frame is
    // relative to its parent and would hide an overhang at the right edge.
    EXPECT_LE(button->convertRect(button->bounds(), table.get()).maxX(), table->bounds().width()) << tag;
  }
  struct Button {
    long tag;
    const char* title;
    const char* screenTitle;
  };
  for (const Button& b : {Button{160, "修改昵称", "修改昵称"}, Button{161, "修改密码", "修改密码"}}) {
    SCOPED_TRACE(b.title);
    auto button = std::dynamic_pointer_cast<ui::Button>(zt::findTag(header(), static_cast<int>(b.tag)));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), b.title);
    ASSERT_TRUE(press(button));
    settleDrawer();
    auto screen = std::dynamic_pointer_cast<UserCenterRootViewController>(stack->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), b.screenTitle);
    EXPECT_TRUE(screen->needShowMenu());
    // Tag 160 must open the nickname form and 161 the password form; the cast checks the real
    // type, as the title alone could match by accident.
    EXPECT_TRUE(b.tag == 160 ? bool(std::dynamic_pointer_cast<ModifyNickViewController>(screen))
                             : bool(std::dynamic_pointer_cast<ModifyPasswordViewController>(screen)));
    backToMenu();
  }
  // A nickname changed elsewhere shows when the menu appears again.
  DataCenter::sharedDataCenter().userInfo()->setNickName("新昵称");
  // No "addHeader" is posted here, so the new name can only come from the menu reading the user
  // again as it appears.
  reappear();
  EXPECT_EQ(menu->personView()->lb_num()->text(), "新昵称");
}

// On any phone the three account buttons show their whole titles inside the list, also once
// the menu has taken the drawer's width, and each row's line runs to the row's end.
TEST_F(SideMenuTest, TheHeaderAndTheRowsKeepTheirShapeOnEveryWindowWidth) {
  logInDemo();
  for (double width : {320.0, 375.0, 414.0}) {
    SCOPED_TRACE(width);
    // The width is set before showMenu, because the menu takes its measures from the window while
    // it is being built.
    window()->setFrame({0, 0, width, 568});
    showMenu();
    const auto& table = menu->personView()->personTableView();
    table->layoutIfNeeded();
    for (int tag : {160, 161, 162}) {
      auto button = std::dynamic_pointer_cast<ui::Button>(zt::findTag(header(), tag));
      ASSERT_TRUE(button);
      button->layoutIfNeeded();
      // Offered 1000 by 1000, far more than it needs, the button reports the width of its full
      // title. A frame at least that wide shows the title uncut.
      EXPECT_GE(button->frame().width(), button->sizeThatFits({1000, 1000}).width) << tag;
      EXPECT_LE(button->convertRect(button->bounds(), table.get()).maxX(), table->bounds().width()) << tag;
    }
    for (int section = 0; section < 3; ++section) {
      auto cell = rowCell(section, 0);
      ASSERT_TRUE(cell);
      auto line = zt::findTag(cell, UserCenterDataSource::kLineTag);
      ASSERT_TRUE(line);
      EXPECT_EQ(line->frame().maxX(), cell->bounds().width()) << section;
    }
  }
  // Back to 320 by 568, the size behind the 320 and 280 that other tests expect.
  window()->setFrame({0, 0, 320, 568});
}

// The avatar opens the picker; the choice shows at once and after every rebuild; a stored
// choice without a picture shows "headphoto", or "portrait.png" right after a change.
TEST_F(SideMenuTest, TheAvatarFollowsThePickedChoice) {
  auto& defaults = fnd::UserDefaults::standard();
  // Index 9 has no picture, and it is stored before the menu exists so that the first header build
  // already meets it.
  defaults.setInteger("headerImage", 9);
  logInDemo();
  showMenu();
  // Looked up afresh on every call, since a rebuilt header holds a new image view.
  auto avatar = [&] { return std::dynamic_pointer_cast<ui::ImageView>(zt::findTag(header(), 165)); };
  ASSERT_TRUE(avatar());
  EXPECT_EQ(avatar()->image(), ui::Image::named("headphoto"));
  ASSERT_TRUE(press(avatar()));
  settleDrawer();
  auto picker = std::dynamic_pointer_cast<ChangeHeaderImageController>(stack->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->title(), "更换头像");
  EXPECT_TRUE(picker->needShowMenu());
  // Called by hand to report a change while the stored index stays the same. This separates the
  // fallback used after a change from the one used when the header is built.
  picker->changeImageBlock();  // still index 9: no picture
  EXPECT_EQ(avatar()->image(), ui::Image::named("portrait.png"));
  // Buttons count from zero and stored choices from one: buttons()[2] stores 3, which selects
  // DefaultHeaderImage3.
  ASSERT_TRUE(press(picker->buttons()[2]));
  EXPECT_EQ(defaults.integer("headerImage"), 3);
  // Checked while the picker may still be on its way out, then again after it has left and after a
  // full rebuild, so neither step may bring back an old picture.
  EXPECT_EQ(avatar()->image(), ui::Image::named("DefaultHeaderImage3"));
  settleDrawer();
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_EQ(avatar()->image(), ui::Image::named("DefaultHeaderImage3"));
  fnd::NotificationCenter::defaultCenter().post("addHeader");
  EXPECT_EQ(avatar()->image(), ui::Image::named("DefaultHeaderImage3"));
}

// "addHeader" rebuilds the header for the state of the moment; a menu that is gone no longer
// listens.
TEST_F(SideMenuTest, AddHeaderRebuildsAndAGoneMenuStopsListening) {
  auto& center = fnd::NotificationCenter::defaultCenter();
  // Counted first and compared by difference, so listeners that belong to something else do not
  // disturb the result.
  const std::size_t before = center.observerCount("addHeader");
  showMenu();
  EXPECT_EQ(center.observerCount("addHeader"), before + 1);
  EXPECT_EQ(header()->frame().height(), 80);
  logInDemo();
  // Logging in has not touched the header of the open menu; the notification makes it grow from 80
  // to 120.
  center.post("addHeader");
  EXPECT_EQ(header()->frame().height(), 120);
  EXPECT_EQ(menu->personView()->lb_num()->text(), kDemoNickName);
  EXPECT_EQ(menu->personView()->personTableView()->numberOfSections(), 3);

  // The window holds the drawer, the drawer the stack and the stack the menu, so each owner has to
  // let go before the weak pointer can expire. A leftover strong reference, such as a callback
  // that captures the menu, would fail the check below.
  window()->setRootViewController(nullptr);
  std::weak_ptr<ui::ViewController> gone = menu;
  menu.reset();
  drawer.reset();
  stack.reset();
  settle();
  ASSERT_TRUE(gone.expired());
  EXPECT_EQ(center.observerCount("addHeader"), before);
  // Posted once more with the menu destroyed; a listener left behind would run on a dead object
  // here.
  center.post("addHeader");
}

TEST_F(SideMenuTest, LogOutAsksFirstThenShowsTheOutcome) {
  for (const auto& c : logOutCases("")) {
    SCOPED_TRACE(c.name);
    // Run for every case, because a successful log-out in the previous one leaves no user, and the
    // button exists only in the logged-in header.
    prepareLogOut(c.fault);
    showMenu();
    auto logOut = zt::findButton(header(), "注销换号");
    ASSERT_TRUE(press(logOut));
    settle();
    auto alert = zt::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "确认注销");
    EXPECT_TRUE(alert->title().empty());
    ASSERT_TRUE(zt::tapAlertButton("否"));
    settle();
    // Answering "否" must send nothing to the server and must leave the header as it was, so the
    // same button can be pressed again.
    EXPECT_TRUE(calledFunctions().empty());
    EXPECT_EQ(header()->frame().height(), 120);

    ASSERT_TRUE(press(logOut));
    settle();
    ASSERT_TRUE(zt::tapAlertButton("是"));
    settle();
    // The progress text is checked before the held replies are released, and only in the case
    // without a fault. Once the replies are in, it must be gone in every case.
    if (!c.fault) EXPECT_EQ(hudText(menu->view()), "正在注销...");
    server->releaseStalls();
    waitForReplies();
    settleDrawer();
    EXPECT_NE(hudText(menu->view()), "正在注销...");
    EXPECT_EQ(DataCenter::sharedDataCenter().isLogin(), !c.loggedOut);
    EXPECT_EQ(bool(std::dynamic_pointer_cast<LoginViewController>(stack->topViewController())), c.loggedOut);
    // A finished log-out ends on the log-in form, so the drawer is 320 wide while the header
    // behind it has already shrunk to 80. A failed one stays on the menu with 280 and 120.
    EXPECT_EQ(drawer->maximumLeftDrawerWidth(), c.loggedOut ? 320 : 280);
    EXPECT_EQ(header()->frame().height(), c.loggedOut ? 80 : 120);
    // The log-in screen keeps its bar (and its way back); the menu keeps its own hidden.
    EXPECT_EQ(stack->isNavigationBarHidden(), !c.loggedOut);
    // A case without an expected text still has to tell the user something, so any message will
    // do.
    if (!c.shown)
      EXPECT_FALSE(hudText().empty());
    else
      EXPECT_EQ(hudText(), c.shown);
    dropHuds();
  }
}

TEST_F(SideMenuTest, TheDrawerWidthsFollowTheWindow) {
  struct Case {
    double windowWidth;
    // How much narrower the menu is than the controller's view before a drawer is involved. In a
    // view of width w, the 320 case gives a menu of w and a list of w - 30; the 375 case gives w -
    // 35 and w - 65.
    double inset;
  };
  for (const Case& c : {Case{320, 0}, Case{375, 35}}) {
    SCOPED_TRACE(c.windowWidth);
    window()->setFrame({0, 0, c.windowWidth, 568});
    // Made on its own and never put into a drawer, so these are the widths from building the view
    // and not those taken once it is shown.
    auto screen = ui::make<PeronCenterViewController>();
    const double width = screen->view()->frame().width();
    EXPECT_EQ(screen->personView()->frame().width(), width - c.inset);
    EXPECT_EQ(screen->personView()->frame().height(), screen->view()->frame().height() + 20);
    // The background starts 20 above the view and is 20 taller, so its lower edge still meets the
    // bottom: -20 + (height + 20) = height.
    EXPECT_EQ(screen->backgroundView()->frame(),
              (ui::Rect{0, -20, width, screen->view()->frame().height() + 20}));
    EXPECT_EQ(screen->personView()->personTableView()->frame().width(), width - c.inset - 30);
  }
  window()->setFrame({0, 0, 320, 568});

  showMenu();
  EXPECT_EQ(drawer->maximumLeftDrawerWidth(), 280);
  // Compared as a whole, so a further closing gesture would fail this as much as a missing one.
  EXPECT_EQ(drawer->closeDrawerGestureModeMask(), ui::CloseDrawerGesture::TapCentre |
                                                      ui::CloseDrawerGesture::TapNavigationBar |
                                                      ui::CloseDrawerGesture::PanCentre);
  // Once shown, the menu view takes the screen's width, and never less than the drawer's.
  EXPECT_EQ(menu->personView()->frame().width(), std::max(menu->view()->bounds().width(), 280.0));

  // A screen in the centre opens and closes the drawer; one inside the drawer does not close it.
  auto centreScreen = centre;
  UIViewControllerSlideMenu::hideleftViewController(*centreScreen);
  settleDrawer();
  EXPECT_FALSE(drawer->isLeftDrawerOpen());
  UIViewControllerSlideMenu::showleftViewController(*centreScreen);
  settleDrawer();
  EXPECT_TRUE(drawer->isLeftDrawerOpen());
  // The menu sits in the drawer's left side, so the same call that closed the drawer for the
  // centre screen has to leave it open here.
  UIViewControllerSlideMenu::hideleftViewController(*menu);
  settleDrawer();
  EXPECT_TRUE(drawer->isLeftDrawerOpen());
  // A tap on the centre closes it.
  zt::tapAt(*window(), {300, 400});
  settleDrawer();
  EXPECT_FALSE(drawer->isLeftDrawerOpen());
}

TEST_F(SideMenuTest, Snapshots) {
  showMenu();
  snapshot("side-menu-logged-out");
  logInDemo();
  // Stored before the notification, because the rebuild reads the index at that moment. The second
  // picture comes from the same open menu as the first.
  fnd::UserDefaults::standard().setInteger("headerImage", 4);
  fnd::NotificationCenter::defaultCenter().post("addHeader");
  snapshot("side-menu-logged-in");
}

}  // namespace
}  // namespace at
