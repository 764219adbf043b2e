// The episode grid: where the buttons stand in the number grid and the variety list, the
// download states on the buttons and their refresh on the clock, a tap, a long press that
// downloads, the tip bar's countdown, the badge's wedge, and the grid filled from the stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/detail/DetailSelectionView.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "src/model/VideoInfo.hpp"
#include "tests/src/detail/TabViewsFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dt {
namespace {

using Episodes = std::vector<std::shared_ptr<VideoInfo>>;

// Pads to two digits: 2 gives zv1001e02 and 12 gives zv1001e12. Episodes and download records both
// take their ids from here, and that shared id is what ties a record to its button.
std::string episodeId(int number) {
  return std::string("zv1001e") + (number < 10 ? "0" : "") + std::to_string(number);
}

// Episodes are numbered from 1 while buttonAt counts from 0, so episodeId(3) belongs to
// buttonAt(2). The empty product id leaves the list in the number grid unless a click parameter
// says otherwise.
Episodes series(int count, const std::string& productId = "") {
  Episodes list;
  for (int i = 1; i <= count; ++i) {
    auto episode = std::make_shared<VideoInfo>();
    episode->setSeriesId(std::to_string(i));
    episode->setTitle("山海之间 第" + std::to_string(i) + "集");
    episode->setContentId(episodeId(i));
    episode->setProductId(productId);
    list.push_back(episode);
  }
  return list;
}

// The percent is a fraction from 0 to 1. The record is shared with the manager, so a test can
// change it later and see the grid pick up the change at its next refresh.
std::shared_ptr<DownLoadInfo> download(const std::string& contentId, int status, float percent) {
  auto record = std::make_shared<DownLoadInfo>();
  record->setContentID(contentId);
  record->setDownStatus(status);
  record->setPercent(percent);
  return record;
}

// Relies on two lookups of the same picture name comparing equal.
bool shows(const ui::Button& button, const char* picture) {
  return button.backgroundImageForState(ui::ControlState::Normal) == ui::Image::named(picture);
}

class EpisodeGridTest : public TabViewsFixture {
 protected:
  void TearDown() override {
    // The main run loop outlives the test. Resetting it here and not at the end of the test body
    // also covers a test that stops early at a failed assertion, which would otherwise leave
    // tracking on for the next one.
    fnd::RunLoop::main().setTracking(false);
    TabViewsFixture::TearDown();
  }

  // The list is set before display, which builds the buttons from it. A null click parameter takes
  // the overload without an argument. The final layout pass gives the buttons the frames that the
  // tests read.
  std::shared_ptr<DetailSelectionView> grid(Episodes list, const fnd::Json& clickParam = fnd::Json()) {
    auto view = ui::make<DetailSelectionView>(ui::Rect{0, 0, 320, 300});
    show(view);
    view->setDetailList(std::move(list));
    if (clickParam.is_null())
      view->display();
    else
      view->display(clickParam);
    window()->layoutIfNeeded();
    return view;
  }

  // The marks are plain image views among the scroll view's children, so they are recognised by
  // their picture. The result follows the order of the subviews.
  static std::vector<std::shared_ptr<ui::ImageView>> checkMarks(const DetailSelectionView& view) {
    std::vector<std::shared_ptr<ui::ImageView>> out;
    for (const auto& v : view.scrollView()->subviews())
      if (auto picture = std::dynamic_pointer_cast<ui::ImageView>(v);
          picture && picture->image() == ui::Image::named(DetailSelectionView::kCheckPicture))
        out.push_back(picture);
    return out;
  }
};

TEST_F(EpisodeGridTest, ButtonsStandInRowsOfTheirLayout) {
  struct Case {
    const char* name;
    Episodes list;
    fnd::Json clickParam;
    bool variety;
    ui::Size button;
    std::vector<double> xs;  // of the first row
    std::vector<double> rows;
    double contentHeight;
  };
  // Number buttons step by 64 across (44 + 20) and 45 down (27 + 18), five to a row. The content
  // height is 10 + 45 for each full row + 27 + 300, so 12 episodes give 10 + 90 + 27 + 300 = 427.
  // Ten give the same, because their second row is full. The variety list steps by 44: 10 + 3 * 44
  // + 40 + 300 = 482.
  const Case cases[] = {
      {"12 episodes", series(12), nullptr, false, {44, 27}, {10, 74, 138, 202, 266}, {10, 55, 100}, 427},
      {"10 episodes wrap after the tenth", series(10), nullptr, false, {44, 27}, {10, 74, 138, 202, 266},
       {10, 55}, 427},
      {"variety by the click parameter", series(3), "4", true, {300, 40}, {10}, {10, 54, 98}, 142 + 40 + 300},
      {"variety by the product id", series(3, "pk1000000050"), nullptr, true, {300, 40}, {10}, {10, 54, 98},
       482},
      {"no episodes", {}, nullptr, false, {44, 27}, {}, {}, 10 + 27 + 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = grid(c.list, c.clickParam);
    EXPECT_EQ(view->templateBLZY(), c.variety);
    EXPECT_EQ(view->scrollView()->contentSize().height, c.contentHeight);
    std::vector<double> rows, xs;
    for (std::size_t i = 0; i < c.list.size(); ++i) {
      auto button = view->buttonAt(static_cast<long>(i));
      ASSERT_TRUE(button);
      EXPECT_EQ(button->frame().size, c.button);
      EXPECT_EQ(button->currentTitle(), c.variety ? *c.list[i]->title() : *c.list[i]->seriesId());
      // A y is recorded only when it differs from the last one, so this works because the buttons
      // come row by row. The x values are taken from the first row alone, which stands at y 10.
      if (rows.empty() || rows.back() != button->frame().y()) rows.push_back(button->frame().y());
      if (button->frame().y() == 10) xs.push_back(button->frame().x());
    }
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(rows, c.rows);
    if (c.list.empty()) {
      EXPECT_TRUE(view->scrollView()->subviews().empty());
    }
    view->removeFromSuperview();
  }
}

TEST_F(EpisodeGridTest, DownloadStatesShowAndBadgesFollowTheirRecordsEveryPointSixSeconds) {
  // Called before the grid exists, so that its timer runs on the clock that advance moves.
  useManualClock();
  // Text ids, as the service gives them: each badge is its own episode's, found by its id.
  auto manager = DownLoadManager::sharedInstance();
  auto complete = download(episodeId(2), DownLoadInfo::kStatusFinished, 1.0f);
  auto running = download(episodeId(3), DownLoadInfo::kStatusDownloading, 0.2f);
  auto stuck = download(episodeId(4), DownLoadInfo::kStatusPaused, 0.999f);
  // The list must be in place before the grid is built, since the check mark and the badges are
  // expected right after the first display. The paused record at 0.999 shows that a nearly
  // complete download still counts as unfinished.
  manager->setDownloadList({complete, running, stuck});
  auto view = grid(series(7));

  auto second = view->buttonAt(1), third = view->buttonAt(2);
  EXPECT_TRUE(shows(*second, DetailSelectionView::kCompletePicture));
  ASSERT_EQ(checkMarks(*view).size(), 1u);
  // The mark sits inside the button's top right corner: the second button starts at 74 and ends at
  // 118, so the mark is at x 102 and y 10. A badge is placed the same way but 3 points higher, so
  // the third button's is at x 166 and y 7.
  EXPECT_EQ(checkMarks(*view)[0]->frame(), (ui::Rect{second->frame().maxX() - 16, second->frame().y(), 16, 14}));
  auto badge = view->badgeFor(episodeId(3));
  auto stuckBadge = view->badgeFor(episodeId(4));
  ASSERT_TRUE(badge && stuckBadge);
  EXPECT_EQ(badge->frame(), (ui::Rect{third->frame().maxX() - 16, third->frame().y() - 3, 16, 16}));
  ASSERT_TRUE(view->updaterTimer());
  EXPECT_EQ(view->updaterTimer()->interval(), 0.6);

  advance(0.6);
  EXPECT_FLOAT_EQ(badge->progressTS(), 0.2f);
  EXPECT_FLOAT_EQ(stuckBadge->progressTS(), 0.999f);
  // While the grid scrolls, too.
  fnd::RunLoop::main().setTracking(true);
  running->setPercent(0.5f);
  advance(0.6);
  EXPECT_FLOAT_EQ(badge->progressTS(), 0.5f);

  running->setPercent(1.0f);
  running->setDownStatus(DownLoadInfo::kStatusFinished);
  advance(0.6);
  // The finished episode swaps its badge for a check mark and the complete picture. Layout is run
  // before these are looked up.
  window()->layoutIfNeeded();
  EXPECT_FALSE(badge->superview());
  EXPECT_FALSE(view->badgeFor(episodeId(3)));
  EXPECT_EQ(checkMarks(*view).size(), 2u);
  EXPECT_TRUE(shows(*third, DetailSelectionView::kCompletePicture));
  EXPECT_EQ(view->badgeFor(episodeId(4)), stuckBadge);

  // The timer goes on with no badge left, and stops with the grid.
  stuckBadge->removeFromSuperview();
  advance(0.6);
  // The timer is held separately so that it can still be asked after the grid is gone. Dropping
  // the last reference to the view has to destroy it, so a timer that kept the grid alive would
  // still be valid here and fail the test.
  auto timer = view->updaterTimer();
  EXPECT_TRUE(timer->isValid());
  view->removeFromSuperview();
  view.reset();
  EXPECT_FALSE(timer->isValid());
}

TEST_F(EpisodeGridTest, ATapPlaysThatEpisodeAndMovesTheHighlight) {
  std::vector<long> chosen;
  auto view = grid(series(6));
  // The callback receives the position counted from 0, so a tap on the third button reports 2.
  view->setSelectIndexs([&](long index) { chosen.push_back(index); });
  EXPECT_TRUE(shows(*view->buttonAt(0), DetailSelectionView::kCurrentPicture));
  EXPECT_EQ(view->buttonAt(0)->titleColorForState(ui::ControlState::Normal), ui::Color::white());

  ASSERT_TRUE(zt::tap(view->buttonAt(2)));
  EXPECT_EQ(chosen, std::vector<long>{2});
  EXPECT_TRUE(view->chooseCertainJuji());
  for (long i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const bool tapped = i == 2;
    EXPECT_TRUE(shows(*view->buttonAt(i), tapped ? DetailSelectionView::kCurrentPicture
                                                 : DetailSelectionView::kButtonPicture));
    EXPECT_EQ(view->buttonAt(i)->titleColorForState(ui::ControlState::Normal),
              tapped ? ui::Color::white() : ui::Color::black());
  }

  // The host moves the current episode; coming back without a choice shows the first again.
  view->setSelectedIndex(5);
  window()->layoutIfNeeded();
  EXPECT_TRUE(shows(*view->buttonAt(4), DetailSelectionView::kCurrentPicture));
  // Both flags have to be set before the index. With no choice made and the return flagged, the 5
  // passed next is replaced by 1, and the highlight on the fifth button must go too.
  view->setChooseCertainJuji(false);
  view->setHasBacked(true);
  view->setSelectedIndex(5);
  window()->layoutIfNeeded();
  EXPECT_EQ(view->selectedIndex(), 1);
  EXPECT_TRUE(shows(*view->buttonAt(0), DetailSelectionView::kCurrentPicture));
  EXPECT_TRUE(shows(*view->buttonAt(4), DetailSelectionView::kButtonPicture));
}

TEST_F(EpisodeGridTest, ATwoSecondPressDownloadsTheEpisodeWithABadge) {
  useManualClock();
  // Captured by reference, so changing it later in the test changes what the download callback
  // answers. The answer decides whether a newly added badge stays.
  bool answer = true;
  std::vector<std::string> asked;
  std::shared_ptr<PICircularProgressView> given;
  std::vector<long> chosen;
  auto view = grid(series(6));
  view->setSelectIndexs([&](long index) { chosen.push_back(index); });
  view->setDownloadIndexs([&](const auto& contentId, const auto& badge) {
    asked.push_back(contentId.value_or("?"));
    given = badge;
    return answer;
  });

  // Shorter than two seconds: a tap.
  zt::longPress(view->buttonAt(1), 1.5);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(chosen, std::vector<long>{1});

  zt::longPress(view->buttonAt(3), 2.1);
  ASSERT_EQ(asked, std::vector<std::string>{episodeId(4)});
  // Still one entry: a press long enough to download must not also play the episode when it is
  // released.
  EXPECT_EQ(chosen.size(), 1u);
  ASSERT_TRUE(given);
  EXPECT_EQ(given->superview(), view->scrollView());
  EXPECT_EQ(view->badgeFor(episodeId(4)), given);
  EXPECT_EQ(given->frame().origin, (ui::Point{view->buttonAt(3)->frame().maxX() - 16, view->buttonAt(3)->frame().y() - 3}));
  ASSERT_TRUE(view->updaterTimer());

  // The manager's record moves the badge it was given.
  DownLoadManager::sharedInstance()->setDownloadList({download(episodeId(4), DownLoadInfo::kStatusDownloading, 0.4f)});
  advance(0.6);
  EXPECT_FLOAT_EQ(given->progressTS(), 0.4f);

  // Refused: the badge goes again. Asked again for an episode on its way: its badge stays.
  answer = false;
  zt::longPress(view->buttonAt(5), 2.1);
  EXPECT_EQ(asked.back(), episodeId(6));
  // Here given is the badge made for episode 6, since the callback overwrote the earlier one.
  EXPECT_FALSE(given->superview());
  EXPECT_FALSE(view->badgeFor(episodeId(6)));
  // The answer is still a refusal, but this badge was there before the press, so the refusal does
  // not remove it.
  zt::longPress(view->buttonAt(3), 2.1);
  EXPECT_EQ(asked.back(), episodeId(4));
  EXPECT_TRUE(view->badgeFor(episodeId(4)));
}

TEST_F(EpisodeGridTest, ABadgeGoesWhenItsDownloadFailsAndComesBackWithAPressThatStartsItAgain) {
  useManualClock();
  auto running = download(episodeId(2), DownLoadInfo::kStatusDownloading, 0.4f);
  // Paused and not failed: the contrast that shows only a failure removes the badge.
  auto waiting = download(episodeId(3), DownLoadInfo::kStatusPaused, 0.1f);
  DownLoadManager::sharedInstance()->setDownloadList({running, waiting});
  auto view = grid(series(4));
  std::vector<std::string> asked;
  view->setDownloadIndexs([&](const auto& contentId, const auto&) {
    asked.push_back(contentId.value_or("?"));
    return true;
  });
  // One refresh while the record reads as downloading, so the failure below is a change that the
  // grid sees happen.
  advance(0.6);
  ASSERT_TRUE(view->badgeFor(episodeId(2)));

  // The transfer breaks off at 40 %: the badge goes, no check mark comes, the button is plain.
  running->setDownStatus(DownLoadInfo::kStatusFailed);
  advance(0.6);
  window()->layoutIfNeeded();
  EXPECT_FALSE(view->badgeFor(episodeId(2)));
  EXPECT_TRUE(checkMarks(*view).empty());
  EXPECT_TRUE(shows(*view->buttonAt(1), DetailSelectionView::kButtonPicture));
  EXPECT_TRUE(view->badgeFor(episodeId(3)));  // the waiting one keeps its badge

  // A press starts it again: its badge stays while the record still reads failed, and follows
  // the record once the transfer runs; a second failure takes it away again.
  zt::longPress(view->buttonAt(1), 2.1);
  ASSERT_EQ(asked, std::vector<std::string>{episodeId(2)});
  auto again = view->badgeFor(episodeId(2));
  ASSERT_TRUE(again);
  // Two refreshes with the old failed status still in the record. It belongs to the attempt before
  // the press, so it must not remove the new badge. Only a failure after the record was seen
  // running does.
  advance(1.2);
  EXPECT_EQ(view->badgeFor(episodeId(2)), again);
  running->setDownStatus(DownLoadInfo::kStatusDownloading);
  running->setPercent(0.5f);
  advance(0.6);
  EXPECT_FLOAT_EQ(again->progressTS(), 0.5f);
  running->setDownStatus(DownLoadInfo::kStatusFailed);
  advance(0.6);
  EXPECT_FALSE(again->superview());

  // A new download that fails before the first refresh saw it run.
  zt::longPress(view->buttonAt(3), 2.1);
  ASSERT_TRUE(view->badgeFor(episodeId(4)));
  // Episode 4 had no record when it was pressed, so there is no old failure to ignore. A record
  // that first appears as failed takes the badge away at the first refresh.
  DownLoadManager::sharedInstance()->setDownloadList(
      {running, waiting, download(episodeId(4), DownLoadInfo::kStatusFailed, 0)});
  advance(0.6);
  EXPECT_FALSE(view->badgeFor(episodeId(4)));
}

TEST_F(EpisodeGridTest, TheTipBarGoesAfterFiveSeconds) {
  useManualClock();
  auto view = grid(series(3));
  EXPECT_EQ(view->tipLabel()->text(), "亲，长按集数可以下载该集呦！");
  const double height = view->scrollView()->frame().height();
  EXPECT_EQ(height, 330);
  advance(2);
  // Must not restart the countdown: 2 + 2.9 seconds leave the bar visible, and the last 0.1
  // completes five seconds counted from when the grid was built.
  view->display();  // whatever happens in between
  advance(2.9);
  EXPECT_EQ(view->tipBar()->alpha(), 1);
  advance(0.1);
  EXPECT_EQ(view->tipBar()->alpha(), 0);
  EXPECT_EQ(view->scrollView()->frame(), (ui::Rect{0, 0, 320, height + 10}));
  // Another five seconds must not run the ending a second time, which would add 10 points to the
  // height again.
  advance(5);
  EXPECT_EQ(view->scrollView()->frame().height(), height + 10);
  EXPECT_EQ(view->t(), 0);
}

TEST_F(EpisodeGridTest, TheBadgesWedgeGrowsClockwiseFromTwelve) {
  auto badge = ui::make<PICircularProgressView>(ui::Rect{0, 0, 16, 16});
  show(badge);
  // Wide limits instead of one exact colour, so that blending with the background picture does not
  // decide the result.
  const auto green = [](render::Bitmap::Pixel p) { return p.g > 150 && p.r < 160 && p.b < 90; };
  // Points of the four quarters, at scale 4: top right, bottom right, bottom left, top left.
  const int quarters[4][2] = {{44, 18}, {44, 46}, {20, 46}, {20, 18}};
  struct Case {
    double progress;
    bool filled[4];
  };
  // The expected order shows the direction: a quarter fills only the top right, and at three
  // quarters only the top left is still empty.
  for (const auto& c : {Case{0, {false, false, false, false}}, Case{0.25, {true, false, false, false}},
                        Case{0.75, {true, true, true, false}}, Case{1, {true, true, true, true}}}) {
    SCOPED_TRACE(c.progress);
    badge->setProgress(c.progress);
    const auto picture = render::snapshotView(*badge, 4);
    ASSERT_EQ(picture.width(), 64);
    for (int q = 0; q < 4; ++q)
      EXPECT_EQ(green(picture.pixel(quarters[q][0], quarters[q][1])), c.filled[q]) << "quarter " << q;
    // The background picture is there under the wedge.
    EXPECT_GT(picture.pixel(32, 1).a, 0);
  }
  // The two setters differ: setProgress limits 1.7 to 1, while setProgressTS stores the value as
  // given. A negative thickness ratio is raised to 0.
  badge->setProgress(1.7);
  EXPECT_EQ(badge->progressTS(), 1);
  badge->setProgressTS(1.7);
  EXPECT_EQ(badge->progressTS(), 1.7);
  badge->setThicknessRatio(-2);
  EXPECT_EQ(badge->thicknessRatio(), 0);
}

TEST_F(EpisodeGridTest, SnapshotsOfTheStandInsSeriesAndVarietyProgramme) {
  auto manager = DownLoadManager::sharedInstance();
  manager->setDownloadList({download(episodeId(2), DownLoadInfo::kStatusFinished, 1.0f),
                            download(episodeId(3), DownLoadInfo::kStatusDownloading, 0.3f),
                            download("zv5001e02", DownLoadInfo::kStatusFinished, 1.0f)});
  auto numbers = episodes("zv1001");
  ASSERT_EQ(numbers.size(), 12u);
  auto view = grid(numbers);
  // Set by hand because no refresh has been waited for, so the picture does not depend on when the
  // timer fires. The badge exists because episode 3 is listed as downloading.
  view->badgeFor(episodeId(3))->setProgressTS(0.3);
  snapshot(*view, "episode-grid");
  view->removeFromSuperview();

  auto variety = episodes("zv5001");
  ASSERT_EQ(variety.size(), 4u);
  view = grid(variety);
  // No click parameter was passed, so the list layout was chosen from the episodes' own data.
  EXPECT_TRUE(view->templateBLZY());
  snapshot(*view, "episode-grid-variety");
}

}  // namespace
}  // namespace dt
