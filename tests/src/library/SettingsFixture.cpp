/*
 * Puts settings screens on the inherited navigation stack and drives them by row taps. Both
 * helpers finish the transitions and then settle, so a test can check the result right after the
 * call.
 */
#include "tests/src/library/SettingsFixture.hpp"

#include "platform/outside/MailComposer.hpp"
#include "platform/ui/AlertView.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/library/SettingAddresses.hpp"
#include "src/library/SettingsScreens.hpp"
#include "src/live/LiveScreens.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace libt {

void SettingsFixture::SetUp() {
  SearchFixture::SetUp();
  registerSettingsScreens();
  registerLiveScreens();
  auto& center = DataCenter::sharedDataCenter();
  // Starts from the configuration already set, or an empty object, so that setting it back changes
  // just this one key.
  fnd::Json config = center.configDic().value_or(fnd::Json::object());
  config[SettingAddresses::kWebSiteKey] = server->baseUrl() + "/";
  center.setConfigDic(config);
  DownLoadManager::resetSharedInstance();
}

void SettingsFixture::TearDown() {
  ui::AlertView::reset();
  DownLoadManager::resetSharedInstance();
  SearchFixture::TearDown();
}

void SettingsFixture::show(const ui::ViewControllerRef& screen) {
  stack->pushViewController(screen, false);
  // A failed ASSERT leaves just this helper; the calling test runs on.
  ASSERT_TRUE(finishTransitions());
  settle();
  ASSERT_EQ(stack->topViewController(), screen);
}

void SettingsFixture::tapRow(const std::shared_ptr<ui::TableView>& table, const ui::IndexPath& path) {
  ASSERT_TRUE(zt::tapRow(table, path)) << zt::dump(table);
  EXPECT_TRUE(finishTransitions());
  settle();
}

}  // namespace libt
