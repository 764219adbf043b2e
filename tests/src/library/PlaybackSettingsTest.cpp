// The playback and notification settings: the switches as the first run of a version leaves
// them, each change stored at once, and the quality sheet writing only the row that opened it.
#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/ActionSheet.hpp"
#include "src/library/SystemSettingTableCell.hpp"
#include "src/library/SystemSettingViewController.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "tests/src/library/SettingsFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

class PlaybackSettingsTest : public libt::SettingsFixture {
 protected:
  std::shared_ptr<SystemSettingViewController> openPlayback() {
    auto screen = std::dynamic_pointer_cast<SystemSettingViewController>(
        ui::ClassRegistry::makeController("SystemSettingViewController"));
    EXPECT_TRUE(screen);
    if (!screen) return nullptr;
    screen->setTitle("播放设置");
    show(screen);
    return screen;
  }
  static std::shared_ptr<SystemSettingTableCell> switchRow(const SystemSettingViewController& screen, int row) {
    return std::dynamic_pointer_cast<SystemSettingTableCell>(screen.listView()->cellForRowAtIndexPath({0, row}));
  }
  static std::string quality(const SystemSettingViewController& screen, int row) {
    auto cell = std::dynamic_pointer_cast<SystemThreeGTableCell>(screen.listView()->cellForRowAtIndexPath({0, row}));
    return cell ? cell->ClarityLabel()->text() : "<no cell>";
  }
  // Taps the quality row and answers its sheet with the button titled `answer`.
  void choose(const std::shared_ptr<SystemSettingViewController>& screen, int row, const std::string& answer) {
    tapRow(screen->listView(), {0, row});
    auto sheet = zt::find<ui::ActionSheet>(window());
    ASSERT_TRUE(sheet) << zt::dump(window());
    EXPECT_EQ(sheet->title(), "优先所选的清晰度，若没有会自动匹配最接近的。");
    EXPECT_EQ(sheet->style, ui::ActionSheet::Style::BlackTranslucent);
    ASSERT_EQ(sheet->numberOfButtons(), 5);
    EXPECT_EQ(sheet->buttonTitleAt(sheet->cancelButtonIndex()), "取消");
    for (int i = 0; i < sheet->numberOfButtons(); ++i)
      if (sheet->buttonTitleAt(i) == answer) sheet->clickButton(i);
    settle();
    EXPECT_FALSE(screen->ThreeG());
    EXPECT_FALSE(screen->WIFI());
  }
};

// The first run of a version: four switches on and the lock switch off; the quality rows
// show their defaults, which are not stored.
TEST_F(PlaybackSettingsTest, TheFirstRunShowsFourSwitchesOnAndTheQualityDefaults) {
  auto& defaults = fnd::UserDefaults::standard();
  for (const char* key : ZEVO_AppDelegate::kFirstRunSettings) defaults.setBool(key, true);
  auto screen = openPlayback();
  ASSERT_TRUE(screen);
  const bool expected[5] = {true, true, true, true, false};
  const char* texts[5] = {"切换到3G网络后提醒我", "推送消息", "自动播放下一集", "直播提醒", "缓存视频时禁止自动锁屏"};
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    auto cell = switchRow(*screen, row);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->leftLabel()->text(), texts[row]);
    EXPECT_EQ(cell->rightSwitch()->tag(), 100 + row);
    EXPECT_EQ(cell->rightSwitch()->isOn(), expected[row]);
  }
  EXPECT_EQ(quality(*screen, 5), "流畅270P");
  EXPECT_EQ(quality(*screen, 6), "原画1080P");
  EXPECT_FALSE(defaults.has("SystemThreeG"));
  EXPECT_FALSE(defaults.has("SystemWIFI"));
  EXPECT_EQ(screen->listView()->cellForRowAtIndexPath({0, 5}), screen->tableDatasource()->cellThreeG());
}

// A switch turned off stores NO at once; turned on again, YES.
TEST_F(PlaybackSettingsTest, ASwitchStoresItsStateAtOnce) {
  auto& defaults = fnd::UserDefaults::standard();
  defaults.setBool("AUTO_PLAY_NEXT", true);
  auto screen = openPlayback();
  ASSERT_TRUE(screen);
  auto cell = switchRow(*screen, 2);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(zt::tap(cell->rightSwitch()));
  EXPECT_FALSE(cell->rightSwitch()->isOn());
  defaults.reload();
  EXPECT_EQ(defaults.boolean("AUTO_PLAY_NEXT"), false);
  ASSERT_TRUE(zt::tap(switchRow(*screen, 4)->rightSwitch()));
  EXPECT_EQ(defaults.boolean("LockScreen"), true);
  EXPECT_EQ(defaults.boolean("AUTO_PLAY_NEXT"), false) << "each switch writes its own key";
}

// "高清" from row 6 goes to SystemWIFI; "取消" from row 5 stores nothing and leaves no target,
// so the next choice from row 6 still goes to SystemWIFI only.
TEST_F(PlaybackSettingsTest, TheSheetWritesOnlyTheRowThatOpenedIt) {
  auto& defaults = fnd::UserDefaults::standard();
  auto screen = openPlayback();
  ASSERT_TRUE(screen);
  choose(screen, 6, "高清");
  EXPECT_EQ(defaults.string("SystemWIFI"), "高清");
  EXPECT_FALSE(defaults.has("SystemThreeG"));
  EXPECT_EQ(quality(*screen, 6), "高清");

  choose(screen, 5, "取消");
  EXPECT_FALSE(defaults.has("SystemThreeG"));
  choose(screen, 6, "标清");
  EXPECT_EQ(defaults.string("SystemWIFI"), "标清");
  EXPECT_FALSE(defaults.has("SystemThreeG"));
  EXPECT_EQ(quality(*screen, 5), "流畅270P");

  choose(screen, 5, "原画");
  EXPECT_EQ(defaults.string("SystemThreeG"), "原画");
  EXPECT_EQ(defaults.string("SystemWIFI"), "标清");
  EXPECT_EQ(quality(*screen, 5), "原画");
}

}  // namespace
