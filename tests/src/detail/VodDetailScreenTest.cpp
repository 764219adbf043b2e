// The older on-demand detail screen over the stand-in: its tab titles on appearing, its own
// episode request, the related request sent once, and the episode grid following the player.
#include <gtest/gtest.h>

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/detail/CommentView.hpp"
#include "src/detail/DetailScreens.hpp"
#include "src/detail/DetailSelectionView.hpp"
#include "src/detail/VODPlayDetailViewController.hpp"
#include "src/detail/detailsView.hpp"
#include "src/detail/recommendedView.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/detail/CommentThreadFixture.hpp"
#include "tests/src/detail/TabViewsFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dt {
namespace {

using Titles = std::vector<std::string>;

// Fixes the network status at one value, so what the screen does on appearing does not depend on
// the connection of the machine running the tests.
class TestVodScreen : public VODPlayDetailViewController {
 protected:
  int currentNetworkStatus() const override { return 2; }
};

class VodDetailScreenTest : public TabViewsFixture {
 protected:
  // Builds a fresh navigation stack as the window's root on each call, so a test may open several
  // screens in turn. The ticket gets its record and an empty page info before the push, because
  // the screen works from them once it appears; the tests later read the page info back through
  // the ticket. It returns only after the replies have come.
  std::shared_ptr<TestVodScreen> openVod(const std::string& contentId, const std::string& clickParam) {
    auto t = ticket(1, contentId);
    auto record = std::make_shared<MediaInfo>();
    record->setContentID(contentId);
    record->setClickParam(clickParam);
    record->setTitle("旧版详情");
    t->setMediaInfo(record);
    t->setUserInfo(std::make_shared<VideoPageInfo>());
    auto root = ui::make<ui::ViewController>();
    stack = ui::make<rotateNaviViewController>(root);
    window()->setRootViewController(stack);
    settle();
    auto screen = ui::make<TestVodScreen>();
    screen->initWithTicket(t);
    stack->pushViewController(screen, false);
    waitForReplies();
    return screen;
  }
  // Counts exact name matches since the journal was last cleared, so a test clears the journal
  // first to leave out earlier requests.
  static int count(const std::string& f) {
    const auto called = calledFunctions();
    return static_cast<int>(std::count(called.begin(), called.end(), f));
  }
  // The index is a position in the bar, not a kind of tab: 2 is the related list for a plain
  // programme but the comments for a series. A failed ASSERT here leaves only this helper, and the
  // calling test runs on.
  void tapTab(PlayDetailViewController& screen, int index) {
    ASSERT_TRUE(screen.segControl());
    ASSERT_LT(index, static_cast<int>(screen.segControl()->items().size()));
    ASSERT_TRUE(zt::tap(screen.segControl()->items()[static_cast<std::size_t>(index)]));
    waitForReplies();
  }
};

TEST_F(VodDetailScreenTest, IsMadeByItsName) {
  registerDetailScreens();
  // The cast gives null both for an unknown name and for a controller of another class, so one
  // check covers both.
  EXPECT_TRUE(std::dynamic_pointer_cast<VODPlayDetailViewController>(
      ui::ClassRegistry::makeController(VODPlayDetailViewController::kClassName)));
}

// A plain programme shows no episodes and asks for none of its own; a series asks and shows
// them in place of the related programmes.
TEST_F(VodDetailScreenTest, TheTabsOnAppearing) {
  struct Case {
    const char* name;
    const char* contentId;
    const char* clickParam;
    Titles titles;
    int episodeRequests;  // the detail screen's own, and this screen's
    bool hasSeries;
  };
  // The first two rows share a content id and differ only in the click parameter, which shows that
  // the parameter decides whether the second request goes out. The last row sends it too but gets
  // no episodes, so its tabs stay those of a plain programme.
  const Case cases[] = {
      {"a plain programme", "zv1001", "1", {"详情", "评论", "推荐"}, 1, false},
      {"a series", "zv1001", "3", {"选集", "详情", "评论"}, 2, true},
      {"a series of clips", "zv1005", "4", {"选集", "详情", "评论"}, 2, true},
      {"a programme without episodes", "zv1006", "3", {"详情", "评论", "推荐"}, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    auto screen = openVod(c.contentId, c.clickParam);
    EXPECT_EQ(screen->array_tabs(), c.titles);
    ASSERT_TRUE(screen->segControl());
    EXPECT_EQ(screen->segControl()->titles(), c.titles);
    EXPECT_EQ(count("programSearch"), c.episodeRequests);
    // Two requests mean this screen sent its own, so only then are its series flag and the list
    // handed to the page info compared.
    if (c.episodeRequests == 2) {
      EXPECT_EQ(screen->hasSeries(), c.hasSeries);
      EXPECT_EQ(screen->ticket()->userInfo()->SeriesVideoList().size(), screen->seriesList().size());
    }
    // The first tab: the episodes of a series, the details otherwise.
    if (c.titles.front() == "选集") {
      ASSERT_TRUE(screen->seriesView());
      EXPECT_EQ(screen->seriesView()->frame(), (ui::Rect{0, 225, 320, screen->view()->frame().height() / 2}));
      EXPECT_FALSE(screen->seriesView()->detailList().empty());
    } else {
      ASSERT_TRUE(screen->detailView());
      // The details stand 50 points taller than the episode grid would: in a view 480 high, 290
      // against 240.
      EXPECT_EQ(screen->detailView()->frame(), (ui::Rect{0, 225, 320, screen->view()->frame().height() / 2 + 50}));
      // The details may arrive after the first tab is already up, hence the wait before comparing
      // them.
      ASSERT_TRUE(runUntil([&] { return screen->detailView()->detailsVCInfo() != nullptr; }, 10));
      EXPECT_EQ(screen->ticket()->userInfo()->detailsVideoInfo(), screen->detailView()->detailsVCInfo());
    }
    // Takes the screen off before the next case replaces the stack.
    stack->popToRootViewController(false);
    settle();
  }
}

// The related programmes are asked for once, by the related-programmes model, with the
// programme's ids; later visits show what came.
TEST_F(VodDetailScreenTest, TheRelatedRequestIsSentOnce) {
  auto screen = openVod("zv1006", "1");
  // Cleared after opening, so the count below covers the tab visits alone.
  server->journal().clear();
  for (int visit = 0; visit < 2; ++visit) {
    tapTab(*screen, 2);
    tapTab(*screen, 1);
  }
  // The third visit to the related tab; with one request in all, the later two must have reused
  // the first answer. It also leaves that list in front for the snapshot.
  tapTab(*screen, 2);
  EXPECT_EQ(count("likeProgram"), 1);
  ASSERT_TRUE(screen->recomView());
  EXPECT_FALSE(screen->recomView()->recommendedList().empty());
  ASSERT_TRUE(screen->commentView());
  EXPECT_EQ(screen->commentView()->frame().width(), 320);
  const auto& entries = server->journal().entries();
  auto like = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.f == "likeProgram"; });
  ASSERT_NE(like, entries.end());
  EXPECT_EQ(like->params.at("contentid"), "zv1006");
  EXPECT_TRUE(writeSnapshot("vod-older-related.png").size());
}

// The player's episode change highlights that episode; other events change nothing.
TEST_F(VodDetailScreenTest, TheGridFollowsThePlayersEpisode) {
  auto screen = openVod("zv1001", "3");
  ASSERT_TRUE(screen->seriesView());
  screen->trackEvent(VideoPlayerKit::kTrackEventVideoSeriesChanged, 4);
  // The event carries a position counted from zero and the grid's selection counts from one, so 4
  // becomes 5. The button lookup below counts from zero again, and 4 is the same episode.
  EXPECT_EQ(screen->seriesView()->selectedIndex(), 5);
  // Had this event been followed, 7 would have moved the selection to 8.
  screen->trackEvent("video start", 7);
  EXPECT_EQ(screen->seriesView()->selectedIndex(), 5);
  // Lays the grid out first, so the button exists and carries its current picture when it is read.
  screen->seriesView()->layoutIfNeeded();
  settle();
  auto fifth = screen->seriesView()->buttonAt(4);
  ASSERT_TRUE(fifth);
  EXPECT_EQ(fifth->backgroundImageForState(ui::ControlState::Normal), ui::Image::named(DetailSelectionView::kCurrentPicture));
  EXPECT_TRUE(writeSnapshot("vod-older-episodes.png").size());
}

}  // namespace
}  // namespace dt
