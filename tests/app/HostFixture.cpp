#include "tests/app/HostFixture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/Reachability.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/media/Player.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/AppDelegateFactory.hpp"
#include "tests/app/StandinBundle.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace zt {

namespace fs = std::filesystem;

void HostFixture::startHost(const std::function<void()>& registerScreens) {
  fs::path bundle = startStandinWithBundle(server_);
  // A failed ASSERT leaves only startHost; the SetUp that called it goes on.
  ASSERT_FALSE(bundle.empty());
  useBundle(bundle);
  reset();
  if (registerScreens) registerScreens();
  media::Player::configure({DownLoadManager::rootDirectory(), true, false});
  ui::Application& app = ui::Application::shared();
  app.setDelegate(makeAppDelegate());
  ASSERT_TRUE(app.launch());
  // Posted after the launch, so that observers added during it hear the current status.
  fnd::NotificationCenter::defaultCenter().post(fnd::Reachability::kReachabilityChangedNotification,
                                                fnd::Reachability::status());
}

void HostFixture::TearDown() {
  // The requests are cancelled while the server still exists; only then is it destroyed.
  reset();
  media::Player::configure({});
  server_.reset();
  AppTest::TearDown();
}

void HostFixture::reset() {
  // Lets go of the screens before the application that leads to their window is reset.
  if (auto window = ui::Application::shared().keyWindow()) window->setRootViewController(nullptr);
  ZEVO_DataManager::sharedDataManager().cancelAllRequest();
  ZEVO_DataManager::sharedDataManager().setTimeOut(5);
  ZEVO_DataManager::sharedDataManager().setLaodRequestOneByOne(false);
  ZEVO_API::resetService();
  DataCenter::resetSharedDataCenter();
  ui::Application::shared().reset();
  ui::AlertView::reset();
  media::AudioSession::shared().reset();
}

bool HostFixture::idle() {
  const auto& manager = ZEVO_DataManager::sharedDataManager();
  // Also true when nothing has been requested yet, so the action that loads something must come
  // first.
  return runUntil([&] { return manager.requestColection().empty() && manager.cacheRequests().empty(); }, 10);
}

bool HostFixture::stillMoving() {
  return ui::NavigationController::runningTransitionCount() != 0;
}

bool HostFixture::picturesIn(const ui::ViewRef& in, const std::string& placeholder) {
  // Without a placeholder name, only a missing image counts as not yet loaded.
  const auto placeholderImage = placeholder.empty() ? nullptr : ui::Image::named(placeholder);
  return runUntil(
      [&] {
        for (const auto& v : findAllOf<ui::ImageView>(in)) {
          // Images without an address and hidden ones are passed over, so a view with no others
          // passes at once.
          if (v->imageURL().empty() || !isShown(*v)) continue;
          if (!v->image() || (placeholderImage && v->image() == placeholderImage)) return false;
        }
        return true;
      },
      10);
}

void HostFixture::snapshot(const std::string& file, const std::string& prefix) {
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : makeTempDir(prefix);
  fs::create_directories(folder);
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / file));
}

}  // namespace zt
