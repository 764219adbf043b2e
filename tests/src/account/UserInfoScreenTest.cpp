/*
 * Drives the personal-information screen by presses and checks its rows, its avatar and its
 * log-out button. The logged-in user and the stored avatar choice are prepared first; the screen
 * is then made through the class registry and pushed over a plain root. A stack depth of 2
 * therefore means that the screen is on top, 3 that it has opened something and 1 that it has
 * closed. Presses start work that ends later, so the tests let the run loop turn before they look
 * at the depth, the texts or the shared DataCenter.
 */
#include <optional>
#include <string>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/TableView.hpp"
#include "src/account/ChangeHeaderImageController.hpp"
#include "src/account/ModifyNickViewController.hpp"
#include "src/account/ModifyPasswordViewController.hpp"
#include "src/account/UserInfoTableCell.hpp"
#include "src/account/UserInfoViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "tests/src/account/AccountFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace at {
namespace {

class UserInfoScreenTest : public AccountFixture {
 protected:
  // The screen as a storyboard makes it, pushed over a plain root.
  std::shared_ptr<UserInfoViewController> showInfo() {
    auto root = ui::make<ui::ViewController>();
    showInStack(root);
    auto info = std::dynamic_pointer_cast<UserInfoViewController>(
        ui::ClassRegistry::makeController(UserInfoViewController::kClassName));
    EXPECT_TRUE(info);
    // A fatal assertion cannot stand in a function that returns a value, so the failure is
    // recorded above and null goes back for the caller to check.
    if (!info) return nullptr;
    stack->pushViewController(info, false);
    EXPECT_TRUE(finishTransitions());
    settle();
    return info;
  }
  std::shared_ptr<UserInfoTableCell> cell(UserInfoViewController& info, int section, int row) {
    info.infoView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<UserInfoTableCell>(info.infoView()->cellForRowAtIndexPath({section, row}));
  }
  // Settles on each turn, so that the work a press has queued can go on, and returns false if the
  // depth is not reached within the limit. The depth counts the plain root.
  bool waitForDepth(std::size_t depth) {
    return runUntil(
        [&] {
          settle();
          return stack->viewControllers().size() == depth;
        },
        5);
  }
};

TEST_F(UserInfoScreenTest, TheRowsShowTheUserAndLeadToTheForms) {
  logInDemo();
  auto info = showInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->title(), "个人信息");
  EXPECT_EQ(info->infoView()->numberOfSections(), 2);
  EXPECT_EQ(info->infoView()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(info->infoView()->numberOfRowsInSection(1), 1);

  struct Row {
    int section, row;
    const char* left;
    std::string mid;
    bool opens;  // a form is pushed
  };
  const Row rows[] = {
      {0, 0, "昵称:", kDemoNickName, true},
      {0, 1, "帐号:", kDemoAccount, false},
      {1, 0, "修改密码", "", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.left);
    auto row = cell(*info, r.section, r.row);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->leftLabel()->text(), r.left);
    EXPECT_EQ(row->midLabel()->text(), r.mid);
    EXPECT_EQ(row->accessoryType(), r.opens ? ui::TableViewCellAccessoryType::DisclosureIndicator
                                            : ui::TableViewCellAccessoryType::None);
    ASSERT_TRUE(press(row));
    settle();
    if (!r.opens) {
      EXPECT_FALSE(finishTransitions() && stack->viewControllers().size() != 2);
      EXPECT_EQ(stack->topViewController(), info);
      // A row that opens nothing must still give up its selection, or it would stay highlighted
      // with no return to clear it.
      EXPECT_FALSE(info->infoView()->indexPathForSelectedRow());
      continue;
    }
    ASSERT_TRUE(waitForDepth(3));
    // The section alone tells the forms apart: row 1 of section 0 has already left the loop
    // through continue.
    if (r.section == 0)
      EXPECT_TRUE(std::dynamic_pointer_cast<ModifyNickViewController>(stack->topViewController()));
    else
      EXPECT_TRUE(std::dynamic_pointer_cast<ModifyPasswordViewController>(stack->topViewController()));
    stack->popViewController(false);
    settle();
    EXPECT_FALSE(info->infoView()->indexPathForSelectedRow());
  }

  // A nickname changed elsewhere shows when the screen comes back.
  DataCenter::sharedDataCenter().userInfo()->setNickName("新昵称");
  // The blank controller covers the screen and uncovers it again. The row is then fetched anew, so
  // the check reads the cell the list holds after the return.
  stack->pushViewController(ui::make<ui::ViewController>(), false);
  settle();
  stack->popViewController(false);
  settle();
  EXPECT_EQ(cell(*info, 0, 0)->midLabel()->text(), "新昵称");
}

TEST_F(UserInfoScreenTest, TheAvatarShowsTheChoiceOrThePortrait) {
  const std::pair<std::optional<int>, const char*> cases[] = {
      {std::nullopt, "portrait.png"}, {9, "portrait.png"}, {2, "DefaultHeaderImage2"}};
  logInDemo();
  for (const auto& [choice, image] : cases) {
    SCOPED_TRACE(image);
    auto& defaults = fnd::UserDefaults::standard();
    // Clears what the previous case stored, so that the case without a choice really finds no
    // value.
    defaults.remove("headerImage");
    if (choice) defaults.setInteger("headerImage", *choice);
    auto info = showInfo();
    // Without this an image missing under that name could make the comparison below one of null
    // with null.
    ASSERT_TRUE(ui::Image::named(image));
    EXPECT_EQ(info->headerImage()->backgroundImageForState(ui::ControlState::Normal), ui::Image::named(image));
  }
  // Picking an avatar comes back with it already shown.
  auto info = std::dynamic_pointer_cast<UserInfoViewController>(stack->topViewController());
  ASSERT_TRUE(press(info->headerImage()));
  ASSERT_TRUE(waitForDepth(3));
  auto picker = std::dynamic_pointer_cast<ChangeHeaderImageController>(stack->topViewController());
  ASSERT_TRUE(picker);
  // The last case left avatar 2 on the screen, so the change can be seen. The buttons count from 0
  // and the images from 1: index 4 gives DefaultHeaderImage5.
  ASSERT_TRUE(press(picker->buttons()[4]));
  EXPECT_EQ(info->headerImage()->backgroundImageForState(ui::ControlState::Normal),
            ui::Image::named("DefaultHeaderImage5"));
  ASSERT_TRUE(waitForDepth(2));
}

// Success closes the screen with "注销成功"; a refusal keeps it and the user; a transport
// failure logs out on the device, closes the screen, then tells what failed.
TEST_F(UserInfoScreenTest, LogOutClosesTheScreenOrSaysWhyNot) {
  for (const auto& c : logOutCases("注销成功")) {
    SCOPED_TRACE(c.name);
    prepareLogOut(c.fault);
    auto info = showInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->logoutButton()->currentTitle(), "退出帐号");
    // The button stands in the middle of the list, 20 points from either side.
    const ui::Rect button = info->logoutButton()->convertRect(info->logoutButton()->bounds(), nullptr);
    // The rectangle was converted to window coordinates, so in a window 320 wide the button runs
    // from 20 to 300.
    EXPECT_EQ(button.x(), 20);
    EXPECT_EQ(button.maxX(), window()->bounds().width() - 20);
    ASSERT_TRUE(press(info->logoutButton()));
    settle();
    if (!c.fault) EXPECT_EQ(hudText(info->view()), "正在注销...");
    server->releaseStalls();
    waitForReplies();
    ASSERT_TRUE(finishTransitions());
    EXPECT_NE(hudText(info->view()), "正在注销...");
    EXPECT_EQ(DataCenter::sharedDataCenter().isLogin(), !c.loggedOut);
    EXPECT_EQ(stack->viewControllers().size(), c.loggedOut ? 1u : 2u);
    // Where a case names no text, the wording is left open: something must be shown, and it must
    // not be the success message.
    if (c.shown) {
      EXPECT_EQ(hudText(), c.shown);
    } else {
      EXPECT_FALSE(hudText().empty());
      EXPECT_NE(hudText(), "注销成功");
    }
    // A message left standing would be read by hudText in the next case.
    dropHuds();
  }
}

TEST_F(UserInfoScreenTest, Snapshot) {
  logInDemo();
  fnd::UserDefaults::standard().setInteger("headerImage", 1);
  showInfo();
  snapshot("personal-information");
}

}  // namespace
}  // namespace at
