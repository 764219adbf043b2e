#pragma once

#include <memory>
#include <vector>

#include "platform/media/AudioSession.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/player/FullScreenViewController.hpp"
#include "tests/src/player/FakePlaybackEngine.hpp"
#include "tests/src/player/PlayerKitTest.hpp"

// A host that hears what the player tells it about full screen.
class FullScreenRecordingHost : public VideoPlayerDelegate {
 public:
  std::vector<bool> toggles;
  void setFullScreenToggled(bool toggled) override { toggles.push_back(toggled); }
};

// A detail screen on a navigation stack in the window, holding a player 180 points high under
// its top view, as the programme screen holds it; the player's media players are fakes.
class FullScreenFixture : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    useManualClock();
    DataCenter::resetSharedDataCenter();
    media::AudioSession::shared().reset();
    host = std::make_shared<ui::ViewController>();
    host->view()->setBackgroundColor(ui::Color::white());
    nav = ui::make<ui::NavigationController>(host);
    window()->setRootViewController(nav);
    settle();
  }
  void TearDown() override {
    player.reset();
    DataCenter::resetSharedDataCenter();
    zt::UiTest::TearDown();
  }

  void make(long ptype, bool hideTopViewWithControls = true) {
    topView = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 44});
    host->view()->addSubview(topView);
    player = ui::make<TestPlayerKit>();
    player->initWithContainingViewController(host, topView, hideTopViewWithControls);
    player->videoType = static_cast<unsigned long>(ptype);
    player->videoPageInfo =
        player_kit_test::page(ptype, {player_kit_test::stream("8", "http://media.test/a.mp4")});
    player->delegate = recorder;
    player->makeEngine = [this] {
      engines.push_back(std::make_shared<FakePlaybackEngine>());
      return engines.back();
    };
    player->view()->setFrame(kSmallFrame);
    host->view()->addSubview(player->view());
    settle();
  }
  // Plays the page's stream of `seconds` (a live one when 0) until it runs.
  void play(double seconds = 600) {
    player_kit_test::playPage(*player);
    if (seconds > 0)
      engine().ready(seconds);
    else
      engine().readyLive();
    engine().setLikely(true);
    settle();
  }
  void turnUntilStill() {
    for (int i = 0; i < 3; ++i) {
      settle();
      advance(1);
    }
    settle();
  }
  FakePlaybackEngine& engine() { return *engines.back(); }
  VideoPlayerView& playerView() { return *player->videoPlayerView(); }
  bool landscape() const { return window()->bounds().width() > window()->bounds().height(); }

  const ui::Rect kSmallFrame{0, 64, 320, 180};
  std::shared_ptr<ui::ViewController> host;
  std::shared_ptr<ui::NavigationController> nav;
  std::shared_ptr<ui::View> topView;
  std::shared_ptr<TestPlayerKit> player;
  std::vector<std::shared_ptr<FakePlaybackEngine>> engines;
  std::shared_ptr<FullScreenRecordingHost> recorder = std::make_shared<FullScreenRecordingHost>();
};
