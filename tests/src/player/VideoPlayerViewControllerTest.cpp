// The stand-alone player screen: it plays its ticket's page full screen at once.
#include <gtest/gtest.h>

#include "platform/ui/ClassRegistry.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "src/player/VideoPlayerViewController.hpp"
#include "tests/src/player/FullScreenFixture.hpp"

namespace {

// Tests read the outcome from the fixture: `engines` gains an entry for each media player the kit
// asks for, so its size tells whether playback was started and how often.
class VideoPlayerViewControllerTest : public FullScreenFixture {
 protected:
  // Pushes the screen with a player whose media players are fakes.
  std::shared_ptr<VideoPlayerViewController> open(std::shared_ptr<VCAirPortTicket> ticket) {
    auto screen = ui::make<VideoPlayerViewController>();
    screen->setTicket(std::move(ticket));
    // The kit has to be in place before the push, because a screen that appears without one makes
    // its own, as the last test shows, and that one would not use the fakes.
    auto kit = ui::make<TestPlayerKit>();
    kit->initWithContainingViewController(screen, nullptr, true);
    // The callback holds a bare pointer to the fixture, so the kit must not ask for a media player
    // after the test has ended.
    kit->makeEngine = [this] {
      engines.push_back(std::make_shared<FakePlaybackEngine>());
      return engines.back();
    };
    screen->videoPlayerViewController = kit;
    nav->pushViewController(screen, true);
    turnUntilStill();
    return screen;
  }
  // The play type goes on both the page and the ticket. An empty `contentId` leaves the page's
  // field unset, which is how a test reaches the fall-back to the live id "live-7".
  static std::shared_ptr<VCAirPortTicket> ticketFor(long ptype, const std::string& url,
                                                    const std::string& contentId) {
    auto page = std::make_shared<VideoPageInfo>();
    page->setPtype(ptype);
    page->setTitle("天气预报");
    page->setCurrentPlayUrl(url);
    if (!contentId.empty()) page->setContentId(contentId);
    page->setLiveId("live-7");
    page->setPlayedTime(25);
    auto ticket = std::make_shared<VCAirPortTicket>();
    ticket->setPlaytype(static_cast<std::uint32_t>(ptype));
    ticket->setUserInfo(page);
    return ticket;
  }
};

TEST_F(VideoPlayerViewControllerTest, PlaysTheTicketsPageFullScreenFromItsPosition) {
  auto screen = open(ticketFor(1, "http://media.test/news.mp4", "c-9"));
  auto& kit = *screen->videoPlayerViewController;
  EXPECT_TRUE(kit.fullScreenModeToggled);
  EXPECT_FALSE(kit.isAlwaysFullscreen);
  EXPECT_EQ(window()->topViewController(), kit.fullscreenViewController);
  EXPECT_TRUE(landscape());
  ASSERT_EQ(engines.size(), 1u);
  EXPECT_EQ(engine().urls, (std::vector<std::string>{"http://media.test/news.mp4"}));
  EXPECT_EQ(fnd::json::string(kit.currentVideoInfo(), "videoID"), "c-9");
  EXPECT_EQ(kit.playedTime, 25u);
  // Going full screen puts another controller on top of this screen. Being covered that way must
  // not count as leaving, or the player would be dropped while it plays.
  EXPECT_TRUE(screen->videoPlayerViewController) << "covered by its own full screen, it keeps its player";

  // Out of full screen it stands at its place in the screen, and leaving drops the player.
  screen->fullScreen();
  turnUntilStill();
  EXPECT_EQ(kit.view()->superview(), screen->view());
  EXPECT_EQ(kit.view()->frame(), (ui::Rect{0, 44, 320, 199}));
  std::weak_ptr<VideoPlayerKit> weak = screen->videoPlayerViewController;
  // The test still holds the screen, so the empty pointer shows that leaving releases the player,
  // not that the screen was destroyed. `kit` refers into that player and must not be used from
  // here on.
  nav->popViewController(false);
  turnUntilStill();
  EXPECT_FALSE(screen->videoPlayerViewController);
}

TEST_F(VideoPlayerViewControllerTest, ADownloadedFileIsPlayedFromItsPathUnderItsLiveIdWithoutAContentId) {
  auto screen = open(ticketFor(3, "/var/media/归途-12.mp4", ""));
  ASSERT_EQ(engines.size(), 1u);
  EXPECT_EQ(engine().urls.front(), "file:///var/media/归途-12.mp4");
  EXPECT_EQ(fnd::json::string(screen->videoPlayerViewController->currentVideoInfo(), "videoID"), "live-7");
}

// Full screen does not depend on having something to play: the mode is toggled although no media
// player is asked for.
TEST_F(VideoPlayerViewControllerTest, WithoutATicketNothingPlays) {
  auto screen = open(nullptr);
  EXPECT_TRUE(engines.empty());
  EXPECT_TRUE(screen->videoPlayerViewController->fullScreenModeToggled);
}

TEST_F(VideoPlayerViewControllerTest, TheScreenMadeByNameIsTheStandAlonePlayerAndMakesItsOwnPlayer) {
  // Registration comes first, since the screen is then made from its class name alone.
  registerPlayerScreens();
  auto made = ui::ClassRegistry::makeController(VideoPlayerViewController::kClassName);
  auto screen = std::dynamic_pointer_cast<VideoPlayerViewController>(made);
  ASSERT_TRUE(screen);
  auto ticket = std::make_shared<VCAirPortTicket>();
  ticket->setPlaytype(2);
  screen->setTicket(ticket);
  nav->pushViewController(screen, false);
  turnUntilStill();
  ASSERT_TRUE(screen->videoPlayerViewController);
  auto& kit = *screen->videoPlayerViewController;
  // The cast yields the address of the delegate part of the screen, which may differ from the
  // screen's own address, so the two pointers are compared as the same type.
  EXPECT_EQ(kit.delegate.lock().get(), static_cast<VideoPlayerDelegate*>(screen.get()));
  EXPECT_FALSE(kit.allowPortraitFullscreen);
  EXPECT_TRUE(kit.fullScreenModeToggled);
  EXPECT_EQ(kit.currentUrl(), std::nullopt) << "no page, no address";
  EXPECT_EQ(screen->supportedInterfaceOrientations(),
            ui::OrientationMask::LandscapeLeft | ui::OrientationMask::LandscapeRight);
  EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::Portrait));
}

}  // namespace
