/*
 * Shows the mine tab in the fixture's stack, presses its rows and header buttons, and checks which
 * screen follows and what the tab shows afterwards. Logged out, the log-in screen is presented
 * over the stack inside a navigation controller; logged in, pages are pushed onto the stack, so
 * its size tells whether a page has opened or gone. Tests that need a user log in before the tab
 * is made, and their loops close or pop each screen so the next press starts from the tab alone.
 * The log-out cases go through an alert and then the service's reply.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "src/account/ChangeHeaderImageController.hpp"
#include "src/account/HuDongViewController.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/account/ModifyNickViewController.hpp"
#include "src/account/ModifyPasswordViewController.hpp"
#include "src/account/ZEVOUserCenterViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "tests/src/account/AccountFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace at {
namespace {

class MineTabTest : public AccountFixture {
 protected:
  // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
  // returns one. A failed cast is reported here, and the null pointer is still handed on.
  std::shared_ptr<ZEVOUserCenterViewController> showMine() {
    auto mine = std::dynamic_pointer_cast<ZEVOUserCenterViewController>(
        ZEVOUserCenterViewController::viewControllerFromStoryboard());
    EXPECT_TRUE(mine);
    showInStack(mine);
    return mine;
  }
  // The log-in screen is the top of a presented navigation controller, so two casts are needed.
  // Null comes back when nothing is presented, when the container is of another kind, and when
  // another screen is on top.
  std::shared_ptr<LoginViewController> presentedLogin() {
    auto presented = stack->presentedViewController();
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(presented);
    return navigation ? std::dynamic_pointer_cast<LoginViewController>(navigation->topViewController())
                      : nullptr;
  }
  void closePresented() {
    stack->dismissViewController(false);
    settle();
  }
  // The row is scrolled to the middle and laid out before its cell is asked for, so that rows
  // further down the table have a cell on screen to press.
  static ui::ViewRef rowCell(ZEVOUserCenterViewController& mine, int section, int row) {
    auto table = mine.tableView();
    table->scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::Middle, false);
    table->layoutIfNeeded();
    return table->cellForRowAtIndexPath({section, row});
  }
};

// The counts 3, 2, 2 and 7 are the ones the loops over rows in the tests below depend on; a row
// added to the storyboard has to be added there too.
TEST_F(MineTabTest, TheTabIsMadeFromItsStoryboardWithItsItem) {
  auto mine = showMine();
  EXPECT_EQ(mine->tabBarItem()->title(), "我的");
  EXPECT_EQ(mine->tabBarItem()->image(), ui::Image::named("mune_icon05_up"));
  EXPECT_EQ(mine->tabBarItem()->selectedImage(), ui::Image::named("mune_icon05_down"));
  EXPECT_EQ(mine->tableView()->numberOfSections(), 4);
  EXPECT_EQ(mine->tableView()->numberOfRowsInSection(0), 3);
  EXPECT_EQ(mine->tableView()->numberOfRowsInSection(1), 2);
  EXPECT_EQ(mine->tableView()->numberOfRowsInSection(2), 2);
  EXPECT_EQ(mine->tableView()->numberOfRowsInSection(3), 7);
}

struct RowCase {
  int section, row;
  long tag;
  const char* className;
  const char* title;
};

// Logged in, each row pushes its page (placeholders until their screens exist) with the
// router's title; the row is no longer selected once the tab shows again.
TEST_F(MineTabTest, EachRowOpensItsPage) {
  // These are the rows of the first three sections, each tied to a router tag. The title appears
  // twice in the checks: as text in the cell and as the title of the page it opens.
  const RowCase cases[] = {
      {0, 0, 5, "MyOrderContainterViewController", "我的订单"},
      {0, 1, 7, "DHPushViewController", "我的兑换券"},
      {0, 2, 8, "MyAddressViewController", "地址管理"},
      {1, 0, 9, "HuDongViewController", "我的互动记录"},
      {1, 1, 11, "PlayHistoryViewController", "播放历史"},
      {2, 0, 12, "KaJiHuoViewController", "卡激活"},
      {2, 1, 13, "NewSystemSettingViewController", "设置"},
  };
  logInDemo();
  auto mine = showMine();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(ZEVOUserCenterViewController::tagForRow(c.section, c.row), c.tag);
    auto cell = rowCell(*mine, c.section, c.row);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(zt::findText(cell, c.title));
    ASSERT_TRUE(press(cell));
    // settle runs inside the condition so the push can progress between checks. Two controllers on
    // the stack are the tab and the new page.
    ASSERT_TRUE(runUntil(
        [&] {
          settle();
          return stack->viewControllers().size() == 2;
        },
        5));
    auto page = stack->topViewController();
    // Tag 9 already has its real screen and is checked by type. The others share one placeholder
    // class, so only the class name it carries tells them apart.
    if (c.tag == 9) {
      EXPECT_TRUE(std::dynamic_pointer_cast<HuDongViewController>(page)) << "the records screen itself";
    } else {
      auto placeholder = std::dynamic_pointer_cast<AirPortPlaceholderScreen>(page);
      ASSERT_TRUE(placeholder);
      EXPECT_EQ(placeholder->className(), c.className);
    }
    EXPECT_EQ(page->title(), c.title);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed);
    // The pop brings the tab back on show, and the row's selection is expected to be cleared by
    // then.
    stack->popViewController(false);
    settle();
    EXPECT_FALSE(mine->tableView()->indexPathForSelectedRow());
  }
  // Both lookups give -1 for different reasons: section 1 has just rows 0 and 1, while row 0 of
  // section 3 exists but opens its page without a tag.
  EXPECT_EQ(ZEVOUserCenterViewController::tagForRow(1, 2), -1);
  EXPECT_EQ(ZEVOUserCenterViewController::tagForRow(3, 0), -1);

  // Pages without a router tag: their rows make the screen by its class name.
  const std::pair<const char*, const char*> byName[] = {{"MyDownloadViewController", "我的下载"},
                                                         {"SystemSettingViewController", "播放设置"},
                                                         {"AboutUsViewController", "关于我们"},
                                                         {"MyOrderViewController", "我的包月"},
                                                         {"AccountRerchergeViewController", "晶币充值"},
                                                         {"MyBillViewController", "我的账单"},
                                                         {"AppRecommendViewController", "应用推荐"}};
  for (int row = 0; row < 7; ++row) {
    const auto& [className, text] = byName[row];
    SCOPED_TRACE(text);
    // The class name has to be registered before the press, since the row makes its screen by that
    // name. A plain controller brings no title of its own, so the title checked below must have
    // been set on the way from the tab.
    ui::ClassRegistry::registerController(className, [] { return ui::make<ui::ViewController>(); });
    auto cell = rowCell(*mine, 3, row);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(zt::findText(cell, text));
    ASSERT_TRUE(press(cell));
    ASSERT_TRUE(runUntil(
        [&] {
          settle();
          return stack->viewControllers().size() == 2;
        },
        5));
    EXPECT_EQ(stack->topViewController()->title(), text);
    EXPECT_TRUE(stack->topViewController()->hidesBottomBarWhenPushed);
    stack->popViewController(false);
    settle();
  }
}

// No user is logged in, so all 14 rows must lead to the same screen whatever page they would
// otherwise open.
TEST_F(MineTabTest, LoggedOutEveryRowAndActionLeadsToTheLogInScreen) {
  auto mine = showMine();
  EXPECT_TRUE(zt::isShown(*mine->viewLogin()));
  EXPECT_FALSE(zt::isShown(*mine->viewInfo()));
  for (int section = 0; section < 4; ++section) {
    // The row count follows the section: 3 for section 0, 7 for section 3 and 2 for the two
    // between.
    for (int row = 0; row < (section == 0 ? 3 : section == 3 ? 7 : 2); ++row) {
      SCOPED_TRACE(std::to_string(section) + "." + std::to_string(row));
      ASSERT_TRUE(press(rowCell(*mine, section, row)));
      settle();
      auto login = presentedLogin();
      ASSERT_TRUE(login);
      EXPECT_EQ(login->title(), "登录");
      EXPECT_FALSE(mine->tableView()->indexPathForSelectedRow());
      // The log-in screen is closed each time; left up, it would satisfy the next row's check
      // without that row having done anything.
      closePresented();
    }
  }
  using Action = void (ZEVOUserCenterViewController::*)();
  // The actions are called directly through member pointers, without their buttons. The stack must
  // keep its single controller, so the action's own page was not pushed beneath the log-in screen.
  for (Action action :
       {&ZEVOUserCenterViewController::loginOrRegister, &ZEVOUserCenterViewController::myCollection,
        &ZEVOUserCenterViewController::myMessage, &ZEVOUserCenterViewController::updateName,
        &ZEVOUserCenterViewController::updatePwd, &ZEVOUserCenterViewController::selectHeadImg}) {
    ((*mine).*action)();
    settle();
    EXPECT_TRUE(presentedLogin());
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    closePresented();
  }
  // This action is checked apart from the list because it presents nothing, even with no user
  // logged in.
  mine->myAttention();
  settle();
  EXPECT_FALSE(stack->presentedViewController());
}

// Choice 3 gives DefaultHeaderImage3. No choice, 0 and 7 all give headphoto01, so a stored number
// without a picture of its own falls back to the default.
TEST_F(MineTabTest, TheAvatarFollowsTheStoredChoice) {
  const std::pair<std::optional<int>, const char*> cases[] = {
      {std::nullopt, "headphoto01"}, {0, "headphoto01"}, {3, "DefaultHeaderImage3"}, {7, "headphoto01"}};
  for (const auto& [choice, image] : cases) {
    SCOPED_TRACE(image);
    auto& defaults = fnd::UserDefaults::standard();
    // Removing the key first makes the case without a choice a real absence, not a value left by
    // an earlier case.
    defaults.remove("headerImage");
    if (choice) defaults.setInteger("headerImage", *choice);
    auto mine = showMine();
    // The picture must exist, or the comparison below could hold with null on both sides.
    ASSERT_TRUE(ui::Image::named(image));
    EXPECT_EQ(mine->imgHead()->image(), ui::Image::named(image));
  }
}

// Logged in: the nickname shows; the avatar opens the picker, whose choice shows on the tab at
// once; the header's buttons open the nickname and password forms and the favourites.
TEST_F(MineTabTest, LoggedInTheHeaderShowsTheUserAndOpensTheProfileScreens) {
  // The log-in precedes showMine so that the tab finds the user when it first appears and shows
  // the info view in place of the log-in view.
  logInDemo();
  auto mine = showMine();
  EXPECT_TRUE(zt::isShown(*mine->viewInfo()));
  EXPECT_FALSE(zt::isShown(*mine->viewLogin()));
  EXPECT_EQ(mine->labelName()->text(), kDemoNickName);

  ASSERT_TRUE(press(mine->imgHead()));
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return stack->viewControllers().size() == 2;
      },
      5));
  auto picker = std::dynamic_pointer_cast<ChangeHeaderImageController>(stack->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_TRUE(picker->needShowMenu());
  // Buttons count from 0 and pictures from 1, so buttons()[5] chooses DefaultHeaderImage6. The
  // tab's avatar is compared before waiting for the picker to leave, which shows that the change
  // does not depend on the tab appearing again.
  ASSERT_TRUE(press(picker->buttons()[5]));
  EXPECT_EQ(mine->imgHead()->image(), ui::Image::named("DefaultHeaderImage6"));
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return stack->viewControllers().size() == 1;
      },
      5));

  const std::pair<const char*, const char*> buttons[] = {
      {ZEVOUserCenterViewController::kNickTitle, "修改昵称"},
      {ZEVOUserCenterViewController::kPasswordTitle, "修改密码"},
      {ZEVOUserCenterViewController::kCollectionTitle, "我的收藏"},
  };
  for (const auto& [button, title] : buttons) {
    SCOPED_TRACE(button);
    dropHuds();
    ASSERT_TRUE(press(zt::findButton(mine->view(), button)));
    ASSERT_TRUE(runUntil(
        [&] {
          settle();
          return stack->viewControllers().size() == 2;
        },
        5));
    EXPECT_EQ(stack->topViewController()->title(), title);
    stack->popViewController(false);
    settle();
  }
  // A nickname changed elsewhere shows the next time the tab appears.
  DataCenter::sharedDataCenter().userInfo()->setNickName("新昵称");
  // The nickname was changed in the shared user record without telling the tab, so the label is
  // compared after the tab has been made to appear again.
  reappear();
  EXPECT_EQ(mine->labelName()->text(), "新昵称");
}

struct TabLogOutCase {
  const char* name;
  standin::Fault fault;
  const char* hud;  // what shows at the end; null: the transport error's description
  bool loggedOut;
};

// The local log-out does not need a good answer: code 0, a reply without a code and a cut
// connection all log the user out. Any other code in the table, 917 included, leaves the user
// logged in and shows the service's message or the default text.
TEST_F(MineTabTest, LogOutAsksFirstThenShowsTheOutcome) {
  const TabLogOutCase cases[] = {
      {"code 0", {}, ZEVOUserCenterViewController::kLoggedOutText, true},
      {"no code", {.f = "userloginout", .body = "{}"}, ZEVOUserCenterViewController::kLoggedOutText, true},
      {"cut connection", {.f = "userloginout", .closeAfterBytes = 0}, nullptr, true},
      {"log in again",
       {.f = "userloginout", .body = R"({"code":917,"msg":"请重新登录"})"},
       "请重新登录",
       false},
      {"another code",
       {.f = "userloginout", .body = R"({"code":1501,"msg":"请稍后再试"})"},
       "请稍后再试",
       false},
      {"another code without a message", {.f = "userloginout", .body = R"({"code":1501})"}, "无返回信息", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty f stands for a normal log-out and is passed as no fault.
    prepareLogOut(c.fault.f.empty() ? std::nullopt : std::optional(c.fault));
    auto mine = showMine();
    ASSERT_TRUE(press(zt::findButton(mine->view(), ZEVOUserCenterViewController::kLogOutTitle)));
    settle();
    auto alert = zt::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "确认注销");
    // Answering no must leave the service uncalled, so the last recorded call, if there is one,
    // may not be userloginout. The button is then pressed again for a new alert, this time
    // answered yes.
    EXPECT_TRUE(zt::tapAlertButton("否"));
    settle();
    EXPECT_TRUE(calledFunctions().empty() || calledFunctions().back() != "userloginout");

    ASSERT_TRUE(press(zt::findButton(mine->view(), ZEVOUserCenterViewController::kLogOutTitle)));
    settle();
    ASSERT_TRUE(zt::tapAlertButton("是"));
    settle();
    // The progress text is checked just in the case without a fault. The other cases' faults carry
    // no delay, so their outcome may already have replaced the text.
    if (c.fault.f.empty()) {
      EXPECT_EQ(hudText(mine->view()), ZEVOUserCenterViewController::kLoggingOutText);
    }
    server->releaseStalls();
    waitForReplies();
    if (c.hud)
      EXPECT_EQ(hudText(mine->view()), c.hud);
    else
      EXPECT_FALSE(hudText().empty());
    EXPECT_NE(hudText(mine->view()), ZEVOUserCenterViewController::kLoggingOutText);
    // One flag settles three checks: the shared login state, the log-in view and the info view.
    // The two views must be opposites, never both shown or both hidden.
    EXPECT_EQ(DataCenter::sharedDataCenter().isLogin(), !c.loggedOut);
    EXPECT_EQ(zt::isShown(*mine->viewLogin()), c.loggedOut);
    EXPECT_EQ(zt::isShown(*mine->viewInfo()), !c.loggedOut);
    // The journal is emptied so that this round's userloginout is not taken for a call made after
    // the next round's no.
    server->journal().clear();
  }
}

// The screens a person sees, written as pictures: the mine tab logged out and in, the log-in
// screen filled in, and the password form.
TEST_F(MineTabTest, Snapshots) {
  // The avatar choice is stored before the tab is made, so the pictures of the tab show a chosen
  // image and not the default. The steps below are one continuous session, each starting from the
  // state the last one left.
  fnd::UserDefaults::standard().setInteger("headerImage", 2);
  auto mine = showMine();
  snapshot("mine-logged-out");
  ASSERT_TRUE(press(zt::findButton(mine->view(), ZEVOUserCenterViewController::kLoginTitle)));
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return presentedLogin() != nullptr;
      },
      5));
  auto login = presentedLogin();
  zt::type(login->loginView()->tf_num(), kDemoAccount);
  zt::type(login->loginView()->tf_pas(), kDemoPassword);
  // Editing ends before the picture is taken, so no field is active in it.
  login->view()->endEditing(true);
  snapshot("login");
  ASSERT_TRUE(press(login->loginView()->bt_login()));
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return !stack->presentedViewController();
      },
      10));
  EXPECT_EQ(mine->labelName()->text(), kDemoNickName);
  snapshot("mine-logged-in");
  // The logged-in picture is taken first, then any message still showing is dropped, which keeps
  // it out of the password form's picture.
  dropHuds();
  ASSERT_TRUE(press(zt::findButton(mine->view(), ZEVOUserCenterViewController::kPasswordTitle)));
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return stack->viewControllers().size() == 2;
      },
      5));
  auto form = std::dynamic_pointer_cast<ModifyPasswordViewController>(stack->topViewController());
  ASSERT_TRUE(form);
  // Just the old password is filled in; the form is pictured and then popped without being
  // submitted, so the demo password stays valid.
  zt::type(form->cellOldPwd()->textField(), kDemoPassword);
  form->view()->endEditing(true);
  snapshot("password");
  stack->popViewController(false);
  ASSERT_TRUE(press(mine->imgHead()));
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return stack->viewControllers().size() == 2;
      },
      5));
  snapshot("avatar");
  stack->popViewController(false);
  ASSERT_TRUE(press(zt::findButton(mine->view(), ZEVOUserCenterViewController::kNickTitle)));
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return stack->viewControllers().size() == 2;
      },
      5));
  snapshot("nickname");
}

}  // namespace
}  // namespace at
