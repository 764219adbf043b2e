// The settings screen in a navigation stack: the cache size and its clearing (running
// transfers keep their files, paused ones start over at 0 %), the network-hint choice, the
// update row and the ways to feedback, help and about; with a snapshot.
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Switch.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/ImageLoader.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/library/AboutUsUIViewController.hpp"
#include "src/library/AdviseViewController.hpp"
#include "src/library/HelpCenterViewController.hpp"
#include "src/library/NewSystemSettingViewController.hpp"
#include "src/library/NewSytemBottomViewController.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "src/shell/VCAirPort.hpp"
#include "tests/src/library/SettingsFixture.hpp"
#include "tools/standin/SampleMedia.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& path, std::size_t size) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

std::uintmax_t sizeOf(const fs::path& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

// Sets or clears the file's immutable flag (which even the superuser cannot remove past);
// false where the file system has no such flag.
bool setImmutable(const fs::path& path, bool on) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

class SettingsScreenTest : public libt::SettingsFixture {
 protected:
  std::shared_ptr<NewSystemSettingViewController> openSettings() {
    // As the user centre's "设置" row opens it: the router's tag 13.
    auto router = VCAirPort::make();
    router->setPasVC(root);
    auto screen = std::dynamic_pointer_cast<NewSystemSettingViewController>(router->pushVCWithTag(13));
    EXPECT_TRUE(screen);
    if (!screen) return nullptr;
    EXPECT_TRUE(finishTransitions());
    settle();
    EXPECT_EQ(stack->topViewController(), screen);
    EXPECT_EQ(screen->title(), "设置");
    return screen;
  }
  static fs::path imageCache() { return ui::ImageLoader::shared().diskCacheFolder(); }
  static fs::path partials() { return DownLoadManager::rootCacheDirectory(); }
  // A listed record, paused at `percent`, with a temporary file of `bytes` and its row stored.
  std::shared_ptr<DownLoadInfo> pausedRecord(const std::string& id, float percent, std::size_t bytes) {
    auto info = std::make_shared<DownLoadInfo>();
    info->setContentID(id);
    info->setName("节目 " + id);
    info->setUrl(server->baseUrl() + standin::media::kShortClip);
    info->setFilePath((DownLoadManager::rootDirectory() / (id + "zove.3gp")).string());
    info->setCachePath((partials() / (id + ".temp")).string());
    auto manager = DownLoadManager::sharedInstance();
    EXPECT_TRUE(manager->addDownloadList(info));
    info->setDownStatus(DownLoadInfo::kStatusPaused);
    info->setPercent(percent);
    writeBytes(*info->cachePath(), bytes);
    bool stored = false;
    manager->updatesingleDownLoadItem(info, [&] { stored = true; });
    EXPECT_TRUE(runUntil([&] { return stored; }));
    return info;
  }
  std::optional<float> storedPercent(const std::string& filePath) {
    std::optional<float> percent;
    DataCenter::sharedDataCenter().fetchDownLoadItemFromDBByFilePath(
        filePath, [&](const std::shared_ptr<DownLoadInfo>& record) { percent = record->percent(); }, nullptr);
    return percent;
  }
  std::string viewHudText(const ui::ViewRef& view) {
    auto huds = ui::ProgressHUD::allHUDsForView(view);
    return huds.empty() ? "" : huds.back()->labelText();
  }
  void answerClearing(const std::shared_ptr<NewSystemSettingViewController>& screen, const std::string& button) {
    tapRow(screen->tableView(), {0, 0});
    auto alert = zt::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "确认清除");
    ASSERT_TRUE(zt::tapAlertButton(button));
    settle();
  }
};

// The label adds both caches in 64-bit byte counts: nothing, 1.5 MB + 0.5 MB, and 5 GiB of
// pictures, which a 32-bit count would wrap.
TEST_F(SettingsScreenTest, TheCacheRowShowsBothCachesInMegabytes) {
  struct Case {
    const char* name;
    std::uintmax_t imageBytes;
    std::uintmax_t partialBytes;
    const char* label;
  };
  for (const Case& c : {Case{"missing", 0, 0, "清除缓存(0.00M)"}, Case{"two", 1572864, 524288, "清除缓存(2.00M)"},
                        Case{"huge", 5ull << 30, 0, "清除缓存(5120.00M)"}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(imageCache());
    fs::remove_all(partials());
    if (c.imageBytes) {
      fs::create_directories(imageCache());
      std::ofstream(imageCache() / "picture");
      fs::resize_file(imageCache() / "picture", c.imageBytes);  // sparse: no disk is used
    }
    if (c.partialBytes) writeBytes(partials() / "nested" / "part.temp", c.partialBytes);
    auto screen = openSettings();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cacheSizeLabel()->text(), c.label);
    stack->popToRootViewController(false);
    settle();
  }
  fs::remove_all(imageCache());
}

// "是" during a stalled transfer: the pictures and a paused record's file go, the paused
// record shows 0 % in the list and the store, the running one keeps its file and still ends
// whole, and the label shows what stays.
TEST_F(SettingsScreenTest, ClearingLeavesRunningTransfersAndRestartsPausedOnes) {
  writeBytes(imageCache() / "a", 1000);
  auto paused = pausedRecord("P1", 0.4f, 4096);
  server->faults().add({.file = standin::media::kLongClip, .stallAfterBytes = 100000, .stallSeconds = 60});
  auto running = std::make_shared<DownLoadInfo>();
  running->setContentID("R1");
  running->setUrl(server->baseUrl() + standin::media::kLongClip);
  running->setFilePath("R1zove.3gp");
  running->setCachePath("R1.temp");
  auto manager = DownLoadManager::sharedInstance();
  ASSERT_TRUE(manager->startDownload(running));
  ASSERT_TRUE(runUntil([&] { return sizeOf(*running->cachePath()) == 100000; }, 20));

  auto screen = openSettings();
  ASSERT_TRUE(screen);
  answerClearing(screen, "是");
  EXPECT_EQ(viewHudText(screen->view()), "清除成功");
  EXPECT_FALSE(fs::exists(imageCache() / "a"));
  EXPECT_FALSE(fs::exists(*paused->cachePath()));
  EXPECT_EQ(paused->percent(), 0.0f);
  EXPECT_EQ(paused->downStatus(), DownLoadInfo::kStatusPaused);
  EXPECT_TRUE(runUntil([&] { return storedPercent(*paused->filePath()) == 0.0f; }));
  EXPECT_EQ(sizeOf(*running->cachePath()), 100000u);
  EXPECT_EQ(screen->cacheSizeLabel()->text(),
            NewSystemSettingViewController::cacheSizeText(0, NewSystemSettingViewController::getDownCacheSize()));
  EXPECT_NE(screen->cacheSizeLabel()->text(), "清除缓存(0.00M)");

  server->releaseStalls();
  ASSERT_TRUE(runUntil([&] { return running->downStatus() == DownLoadInfo::kStatusFinished; }, 20));
  EXPECT_GT(running->total(), 100000.0f);
  EXPECT_EQ(sizeOf(*running->filePath()), static_cast<std::uintmax_t>(running->total()));
}

// "否" keeps every file and the label.
TEST_F(SettingsScreenTest, NoKeepsEverything) {
  writeBytes(imageCache() / "a", 1048576);
  auto paused = pausedRecord("P2", 0.5f, 1048576);
  auto screen = openSettings();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->cacheSizeLabel()->text(), "清除缓存(2.00M)");
  snapshot("settings.png");
  answerClearing(screen, "否");
  EXPECT_TRUE(fs::exists(imageCache() / "a"));
  EXPECT_TRUE(fs::exists(*paused->cachePath()));
  EXPECT_EQ(paused->percent(), 0.5f);
  EXPECT_EQ(screen->cacheSizeLabel()->text(), "清除缓存(2.00M)");
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(screen->view()).empty());
}

// A picture that cannot be removed: "清除失败", the partial downloads and the label untouched.
TEST_F(SettingsScreenTest, APictureThatStaysFailsTheClearingBeforeTheDownloads) {
  writeBytes(imageCache() / "stuck", 1048576);
  writeBytes(imageCache() / "loose", 10);
  auto paused = pausedRecord("P3", 0.5f, 1048576);
  if (!setImmutable(imageCache() / "stuck", true)) GTEST_SKIP() << "no immutable files on this file system";
  auto screen = openSettings();
  ASSERT_TRUE(screen);
  const std::string before = screen->cacheSizeLabel()->text();
  answerClearing(screen, "是");
  setImmutable(imageCache() / "stuck", false);
  EXPECT_EQ(viewHudText(screen->view()), "清除失败");
  EXPECT_FALSE(fs::exists(imageCache() / "loose")) << "the other pictures still go";
  EXPECT_TRUE(fs::exists(*paused->cachePath()));
  EXPECT_EQ(paused->percent(), 0.5f);
  EXPECT_EQ(screen->cacheSizeLabel()->text(), before);
}

// The two option buttons are one choice stored at once; the selected one changes nothing.
TEST_F(SettingsScreenTest, TheOptionButtonsSwapAndStoreTheHint) {
  auto& defaults = fnd::UserDefaults::standard();
  defaults.setBool("NetWorkAlert", true);
  auto screen = openSettings();
  ASSERT_TRUE(screen);
  auto hint = screen->startAlertButton();
  auto quiet = screen->connectNewWorkButton();
  EXPECT_EQ(hint->backgroundImageForState(ui::ControlState::Selected), ui::Image::named("select_on"));
  EXPECT_TRUE(hint->isSelected());
  EXPECT_FALSE(quiet->isSelected());

  ASSERT_TRUE(zt::tap(hint));
  EXPECT_TRUE(hint->isSelected());
  EXPECT_EQ(defaults.boolean("NetWorkAlert"), true);

  ASSERT_TRUE(zt::tap(quiet));
  EXPECT_FALSE(hint->isSelected());
  EXPECT_TRUE(quiet->isSelected());
  EXPECT_EQ(defaults.boolean("NetWorkAlert"), false);
  defaults.reload();
  EXPECT_EQ(defaults.boolean("NetWorkAlert"), false) << "stored at once";

  ASSERT_TRUE(zt::tap(hint));
  EXPECT_TRUE(hint->isSelected());
  EXPECT_FALSE(quiet->isSelected());
  EXPECT_EQ(defaults.boolean("NetWorkAlert"), true);

  // With the key absent the screen reads NO: the quiet button is the one selected.
  defaults.remove("NetWorkAlert");
  stack->popToRootViewController(false);
  settle();
  auto again = openSettings();
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->connectNewWorkButton()->isSelected());
  EXPECT_FALSE(again->startAlertButton()->isSelected());
}

// Each tap on the update row sets both flags again and posts updatef5 once; the logging
// switches store nothing.
TEST_F(SettingsScreenTest, TheUpdateRowAsksAgainEachTime) {
  int posts = 0;
  fnd::ObserverBag observers;
  observers.add("updatef5", [&](const fnd::Notification&) { ++posts; });
  auto& defaults = fnd::UserDefaults::standard();
  auto screen = openSettings();
  ASSERT_TRUE(screen);
  for (int round = 1; round <= 2; ++round) {
    defaults.setBool("Updates", false);
    defaults.setBool("PTUpdates", false);
    tapRow(screen->tableView(), {3, 3});
    EXPECT_EQ(posts, round);
    EXPECT_TRUE(defaults.boolForKey("Updates"));
    EXPECT_TRUE(defaults.boolForKey("PTUpdates"));
  }
  auto toggle = std::dynamic_pointer_cast<ui::Switch>(screen->tableView()->cellForRowAtIndexPath({2, 1})->accessoryView());
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->tag(), 1501);
  ASSERT_TRUE(zt::tap(toggle));
  EXPECT_EQ(screen->lastLogLine(), "流量提示");
  EXPECT_EQ(stack->viewControllers().size(), 2u);
}

// The rows of feedback, help and about push their screens with their titles.
TEST_F(SettingsScreenTest, RowsLeadToFeedbackHelpAndAbout) {
  auto screen = openSettings();
  ASSERT_TRUE(screen);
  struct Case {
    int row;
    const char* title;
    std::function<bool(const ui::ViewControllerRef&)> is;
  };
  const Case cases[] = {
      {1, "意见反馈", [](const auto& s) { return std::dynamic_pointer_cast<AdviseViewController>(s) != nullptr; }},
      {2, "帮助中心", [](const auto& s) { return std::dynamic_pointer_cast<HelpCenterViewController>(s) != nullptr; }},
      {4, "关于", [](const auto& s) { return std::dynamic_pointer_cast<AboutUsUIViewController>(s) != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    tapRow(screen->tableView(), {3, c.row});
    auto top = stack->topViewController();
    EXPECT_TRUE(c.is(top));
    EXPECT_EQ(top->title(), c.title);
    EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow());
    stack->popViewController(false);
    ASSERT_TRUE(finishTransitions());
    waitUntilIdle();
  }
}

// The user centre's container holds the same scene 2 pt below its top, on white.
TEST_F(SettingsScreenTest, TheContainerEmbedsTheScene) {
  auto container = ui::make<NewSytemBottomViewController>();
  container->setTitle("系统设置");
  show(container);
  ASSERT_TRUE(container->settings());
  EXPECT_EQ(container->settings()->parentViewController().get(), container.get());
  EXPECT_EQ(container->settings()->view()->superview(), container->view());
  EXPECT_EQ(container->settings()->view()->frame().y(), 2);
  EXPECT_EQ(container->settings()->view()->frame().width(), container->view()->bounds().width());
  EXPECT_FALSE(container->baseView()->superview());
  auto row = container->settings()->cellForRowAtIndexPath(*container->settings()->tableView(), {3, 3});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->textLabel()->text(), "检查更新");
}

}  // namespace
