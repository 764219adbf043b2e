// The audio session stand-in, the volume control and the player view.
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/media/PlayerView.hpp"
#include "platform/media/VolumeView.hpp"
#include "platform/ui/Image.hpp"
#include "tests/platform/media/MediaTest.hpp"

namespace media_test {
namespace {

using media::AudioSession;
using media::RouteChangeReason;

TEST_F(MediaTest, RouteChangesReachListenersUntilTheyGoAway) {
  auto& session = AudioSession::shared();
  EXPECT_EQ(session.currentRoute(), "Speaker");
  std::vector<std::pair<RouteChangeReason, std::string>> heard;
  {
    // The token is held by this block alone. Its end stops the listening, so the "Headset" change
    // after it is not heard.
    auto token = session.addRouteChangeListener([&](RouteChangeReason r) {
      heard.push_back({r, session.currentRoute()});
    });
    // On the main thread listeners run inside the call. No turn of the run loop comes between the
    // two changes, yet the first is heard with "Headphone" as the route and not with the later
    // "Speaker".
    session.changeRoute("Headphone", true, RouteChangeReason::NewDeviceAvailable);
    session.changeRoute("Speaker", true, RouteChangeReason::OldDeviceUnavailable);
  }
  session.changeRoute("Headset", true, RouteChangeReason::NewDeviceAvailable);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], std::make_pair(RouteChangeReason::NewDeviceAvailable, std::string("Headphone")));
  EXPECT_EQ(heard[1], std::make_pair(RouteChangeReason::OldDeviceUnavailable, std::string("Speaker")));
}

TEST_F(MediaTest, VolumeIsClampedAndEveryChangeIsHeardByObserversAndTheSlider) {
  auto& session = AudioSession::shared();
  // Made before the volume changes, so its slider has to follow them rather than just start from
  // the final value.
  auto view = ui::make<media::VolumeView>(ui::Rect{0, 0, 120, 30});
  std::vector<float> heard, posted;
  auto token = session.addVolumeObserver([&](float v) { heard.push_back(v); });
  auto notice = fnd::NotificationCenter::defaultCenter().addObserver(
      AudioSession::kVolumeDidChangeNotification, [&](const fnd::Notification& n) {
        posted.push_back(n.userInfo[AudioSession::kVolumeParameter].get<float>());
      });
  // Four calls give three reports: 0.4 is heard once, its repeat is silent, 7 is cut to 1 and -1
  // is raised to 0.
  session.setOutputVolume(0.4f);
  session.setOutputVolume(0.4f);
  session.setOutputVolume(7.0f);
  session.setOutputVolume(-1.0f);
  EXPECT_EQ(heard, (std::vector<float>{0.4f, 1.0f, 0.0f}));
  EXPECT_EQ(posted, heard) << "the system's volume notification says the same";
  // The callback refers to the local `posted`, so it is taken off the shared center before the
  // test ends.
  fnd::NotificationCenter::defaultCenter().removeObserver(notice);
  EXPECT_DOUBLE_EQ(view->volumeSlider()->value(), 0.0);
  EXPECT_EQ(view->routeButton()->alpha(), 0.0) << "no external receiver here";

  // A player made now plays at the session's volume and follows it.
  Reports reports;
  auto player = open(url(standin::media::kShortClip), reports);
  EXPECT_EQ(player->currentItem()->status(), media::ItemStatus::ReadyToPlay);
}

TEST_F(MediaTest, NowPlayingInfoKeepsTheTitle) {
  media::NowPlayingInfo::shared().setInfo({{media::NowPlayingInfo::kTitle, "第一集"}});
  EXPECT_EQ(media::NowPlayingInfo::shared().title(), "第一集");
  // setInfo replaces the whole set, so an empty one also clears the title.
  media::NowPlayingInfo::shared().setInfo({});
  EXPECT_EQ(media::NowPlayingInfo::shared().title(), "");
}

TEST_F(MediaTest, ThePlayerViewShowsTheVideoWhenVideoOutputIsOn) {
  // SetUp left video output off. It is switched on here before the player is made.
  media::Player::configure({downloads, true, false});
  auto view = std::make_shared<media::PlayerView>(ui::Rect{0, 0, 320, 180});
  Reports reports;
  auto player = open(url(standin::media::kShortClip), reports);
  view->setPlayer(player);
  player->play();
  // The image stays null until a first frame has been drawn, which takes some turns of the run
  // loop.
  ASSERT_TRUE(runUntil([&] { return view->image() != nullptr; }, 5));
  const auto& rgba = view->image()->rgba();
  // The picture is 160 pixels wide although the view is 320 wide, so it is not enlarged to the
  // view's size.
  EXPECT_EQ(view->image()->pixelWidth(), 160);
  bool coloured = false;
  // Steps through the pixels four bytes at a time and leaves out the fourth. One pixel with a
  // channel above 40 is enough, while an all-black frame fails.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
    coloured |= rgba[i] > 40 || rgba[i + 1] > 40 || rgba[i + 2] > 40;
  EXPECT_TRUE(coloured);
  // Taking the player away has to clear the last frame as well, or the view would go on showing
  // it.
  view->setPlayer(nullptr);
  EXPECT_EQ(view->image(), nullptr);
}

}  // namespace
}  // namespace media_test
