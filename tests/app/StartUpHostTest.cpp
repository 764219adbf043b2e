#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/LaunchScreen.hpp"
#include "app/ScreenSnapshot.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/render/Bitmap.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "platform/ui/Window.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/AppDelegateFactory.hpp"
#include "tests/app/HostFixture.hpp"
#include "tests/support/AppTest.hpp"
#include "tools/standin/StandinServer.hpp"

namespace {

namespace fs = std::filesystem;

// The host's start as main() makes it (the shell's delegate from its factory, the launch, the
// snapshot once start-up settled), against a stand-in named by the bundle's configuration.
class StartUpHostTest : public zt::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    startStandin();
  }
};

TEST_F(StartUpHostTest, ShowsTheThreeTabRootAfterTheDeviceLogIn) {
  ui::Application& app = ui::Application::shared();
  app.setDelegate(makeAppDelegate());
  ASSERT_TRUE(app.launch());
  fs::path shot = home() / "root.png";
  ASSERT_TRUE(writeScreenSnapshotWhenSettled(shot).ok());

  auto entries = server_->journal().entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front().f, "mobilelogin_v2");
  EXPECT_EQ(entries.front().refusal, 0);
  auto root = std::dynamic_pointer_cast<ui::TabBarController>(app.keyWindow()->rootViewController());
  ASSERT_TRUE(root);
  std::vector<std::string> titles;
  for (const auto& item : root->tabBar()->items()) titles.push_back(item->title());
  EXPECT_EQ(titles, (std::vector<std::string>{"首页", "直播", "我的"}));
  EXPECT_EQ(root->selectedIndex(), 0);

  // The picture shows the bar: light grey, the first tab's picture in the selected colour and
  // the others in grey.
  auto picture = render::Bitmap::readPng(shot);
  ASSERT_TRUE(picture);
  int width = picture->width(), height = picture->height();
  auto bar = picture->pixel(2, height - 4);
  EXPECT_EQ(bar.r, 243);
  EXPECT_EQ(bar.b, 243);
  int selected[3] = {0, 0, 0}, plain[3] = {0, 0, 0};
  for (int y = height - 98; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto p = picture->pixel(x, y);
      int tab = x * 3 / width;
      if (p.r > 200 && p.g < 40 && p.b > 50 && p.b < 110) ++selected[tab];
      if (p.r < 160 && p.r > 110 && p.g == p.r && p.b == p.r) ++plain[tab];
    }
  }
  EXPECT_GT(selected[0], 200);
  EXPECT_EQ(selected[1] + selected[2], 0);
  EXPECT_GT(plain[1], 200);
  EXPECT_GT(plain[2], 200);
}

TEST_F(StartUpHostTest, TheShellsDelegateShowsItsTabRootAtLaunch) {
  ui::Application& app = ui::Application::shared();
  app.setDelegate(makeAppDelegate());
  EXPECT_FALSE(rootScreenShown());
  EXPECT_TRUE(app.launch());
  EXPECT_TRUE(rootScreenShown());
  EXPECT_TRUE(std::dynamic_pointer_cast<ui::TabBarController>(app.keyWindow()->rootViewController()))
      << "the three tabs, not the white screen of a refused device";
  EXPECT_EQ(app.keyWindow()->bounds(), ui::Screen::bounds());
  EXPECT_EQ(app.delegate()->supportedInterfaceOrientations(app, app.keyWindow().get()), 26u);
}

// While the device log-in is slow the launch picture is on the screen; the tab root replaces it.
TEST_F(StartUpHostTest, TheLaunchPictureShowsWhileTheDeviceLogInWaits) {
  server_->faults().add({.ac = "login", .f = "mobilelogin_v2", .delaySeconds = 1.5});
  ui::Application& app = ui::Application::shared();
  app.setDelegate(makeAppDelegate());
  std::optional<render::Bitmap::Pixel> during;
  fnd::RunLoop::main().after(0.3, [&] {
    auto screen = render::snapshotScreen(2);
    during = screen.pixel(screen.width() / 2, 40);
    const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
    if (dir) {
      EXPECT_TRUE(screen.writePng(fs::path(dir) / "host-launch-picture.png"));
    }
  });
  EXPECT_TRUE(launchBehindLaunchScreen(app, {}));
  ASSERT_TRUE(during) << "the launch waited for the device log-in";
  EXPECT_EQ(during->r, 233);
  EXPECT_EQ(during->g, 0);
  EXPECT_EQ(during->b, 75);
  EXPECT_TRUE(std::dynamic_pointer_cast<ui::TabBarController>(app.keyWindow()->rootViewController()));
  for (const auto& window : render::screenWindows())
    EXPECT_EQ(window, app.keyWindow()) << "the launch picture is gone";
}

// Runs the host program on the fixture's bundle in `home` until it has written its snapshot
// (or failed to), with files limited to `maxFileBytes` when given: a write past the limit fails
// as on a full disk, and what the process kept only in memory is gone when it ends, as after a
// kill. Answers the exit status.
int runHost(const fs::path& bundle, const fs::path& home, std::optional<rlim_t> maxFileBytes) {
  std::string app = ZEVO_APP_PATH, shot = (home / "shot.png").string();
  std::vector<std::string> args = {app,          "--home", home.string(), "--bundle", bundle.string(),
                                   "--snapshot", shot};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (maxFileBytes) {
      rlimit limit{*maxFileBytes, *maxFileBytes};
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);
    }
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first start of a new version ends before its settings reach the disk: the next start
// still turns them on.
TEST_F(StartUpHostTest, AFirstRunCutShortIsDoneAgainAtTheNextStart) {
  const std::string version = fnd::AppHome::infoDictionary()["CFBundleVersion"];
  const char* settings[] = {"AUTO_PLAY_NEXT", "PUSH_SWITCH", "NOTIFY_CHANGE_TO_3G", "NOTIFY_LIVE"};
  fs::path home = zt::makeTempDir("zevo-home");
  fs::path file = home / "Library/Preferences/defaults.json";
  auto read = [&] {
    auto parsed = fnd::json::parse(fnd::readFile(file).valueOr(""));
    return parsed && parsed->is_object() ? *parsed : fnd::Json::object();
  };
  // A whole start writes every value a start writes; then the home is made that of an update
  // from an earlier version, before these settings existed, with a purchase left marked.
  ASSERT_EQ(runHost(bundle(), home, std::nullopt), 0);
  fnd::Json before = read();
  ASSERT_EQ(before[version], true);
  before.erase(version);
  for (const char* key : settings) before.erase(key);
  before["IsIapPurChaseing"] = true;
  before["1.9.0.0"] = true;
  ASSERT_TRUE(fnd::writeFileAtomic(file, fnd::json::dump(before), fs::perms(0600)).ok());

  // Room for the start's writes up to the version's own mark, and not a byte more.
  fnd::Json marked = before;
  marked["IsIapPurChaseing"] = false;
  marked[version] = true;
  runHost(bundle(), home, fnd::json::dump(marked).size());
  ASSERT_EQ(read()["IsIapPurChaseing"], false) << "the start got as far as its defaults";

  EXPECT_EQ(runHost(bundle(), home, std::nullopt), 0);
  fnd::Json after = read();
  EXPECT_EQ(after[version], true);
  for (const char* key : settings) EXPECT_EQ(after[key], true) << key;
  fs::remove_all(home);
}

}  // namespace
