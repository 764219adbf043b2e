// The home cells drawn from their records: badges, the live block's programme, the time line
// of a live item, the section header and its "more" link, and the banner carousel.
#include <gtest/gtest.h>

#include "platform/foundation/Dates.hpp"
#include "src/home/MasterCollectionHeaderView.hpp"
#include "src/home/MasterKVCollectionViewCell.hpp"
#include "src/home/MediaCollectionCells.hpp"
#include "src/live/ActivityItemModel.hpp"
#include "src/model/MediaCategoryItem.hpp"
#include "src/model/MediaSectionItem.hpp"
#include "src/model/ZhuanTiItemModel.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

// The tests here build cells by hand instead of through the home collection: each fills a cell
// from a small record and reads back its labels, pictures and hidden flags. The cells sit in the
// window, so settling, tapping and leaving the window work on them as on a screen.
class HomeCellsTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    // stamp() counts from fnd::Clock, so with the manual clock the time a test takes to run does
    // not shift its programmes against "now".
    useManualClock();
  }
  // Nothing takes the cell out of the window again, so the cells made in a loop pile up at the
  // same origin. The newest lies on top, which is the one a tap is meant for.
  template <class T>
  std::shared_ptr<T> cell(double w, double h) {
    auto c = ui::make<T>(ui::Rect{0, 0, w, h});
    window()->addSubview(c);
    return c;
  }
  // Negative minutes give a time in the past: -90 becomes 5400 seconds before now. The text names
  // no zone, so the zone is fixed here and not left to the machine the test runs on.
  static std::string stamp(double minutesFromNow) {
    return fnd::DateFormat::format(
        fnd::Clock::now() + std::chrono::seconds(static_cast<long>(minutesFromNow * 60)),
        "yyyy-MM-dd HH:mm:ss", "Asia/Shanghai");
  }
};

// Takes the inner record alone, without the "index" and "data" wrapping that
// MediaSectionItem::initWithDictionary gets in the header test.
std::shared_ptr<MediaSectionItemData> section(const fnd::Json& d) {
  return MediaSectionItemData::initWithDictionary(d);
}

// A grid item's badge: two a row only for its own subscript, one a row for any subtitle.
TEST_F(HomeCellsTest, BadgesOfTwoAndOneARow) {
  struct Case {
    const char* name;
    fnd::Json item;
    std::string two, other;  // badge text; empty: hidden
  };
  // An aspect alone shows only in the one-a-row tile, while a subscript wins over the aspect in
  // both. With 8 of 20 episodes out, the one-a-row tile makes up its own words and the two-a-row
  // tile stays bare.
  for (const Case& c :
       {Case{"aspect only", {{"title", "A"}, {"aspect", "纪录片"}}, "", "纪录片"},
        Case{"subscript", {{"title", "B"}, {"subscript", "VIP"}, {"aspect", "剧情"}}, "VIP", "VIP"},
        Case{"series", {{"title", "C"}, {"seriescount", 20}, {"nowseriescount", 8}}, "", "更新至8集"},
        Case{"nothing", {{"title", "D"}}, "", ""}}) {
    SCOPED_TRACE(c.name);
    auto item = MediaItem::initWithDictionary(c.item);
    auto two = cell<MediaCollection2Cell>(151, 130);
    auto other = cell<MediaCollection4Cell>(308, 137);
    two->configureCellWithData(item);
    other->configureCellWithData(item);
    settle();
    // A hidden badge counts as empty whatever its label still holds, so one string per case stands
    // for both the badge's visibility and its words.
    EXPECT_EQ(two->subscriptView()->isHidden() ? "" : two->subscriptLabel()->text(), c.two);
    EXPECT_EQ(other->subscriptView()->isHidden() ? "" : other->subscriptLabel()->text(), c.other);
    EXPECT_EQ(two->titleLabel()->text(), item->title().value_or(""));
  }
}

// Topics and activities are not MediaItem records; they enter the one-a-row tile through
// fillContentWith and end in the same title and picture views.
TEST_F(HomeCellsTest, TopicAndActivityTiles) {
  auto tile = cell<MediaCollection4Cell>(308, 137);
  tile->fillContentWith(ZhuanTiItemModel::infoFromDic({{"title", "冬季专题"}, {"cover", "http://x/t.png"}}));
  settle();
  EXPECT_EQ(tile->titleLabel()->text(), "冬季专题");
  EXPECT_EQ(tile->thumbImgV()->imageURL(), "http://x/t.png");
  auto activity = cell<MediaCollection4Cell>(308, 137);
  activity->fillContentWith(
      ActivityItemModel::infoWithDictionary({{"title", "抢红包"}, {"cover", "http://x/a.png"}}));
  settle();
  EXPECT_EQ(activity->titleLabel()->text(), "抢红包");
  EXPECT_TRUE(activity->subscriptView()->isHidden());
}

// A live block shows the programme on air, else the last ended one, else the last coming one.
TEST_F(HomeCellsTest, LiveBlockShowsItsProgrammeNow) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> ranges;  // minutes from now
    std::string title, badge;
  };
  // The expected title is "P1" in each case, for a different reason. On air, -30 to 30 is the
  // range around now; when all have ended, P1 ended 50 minutes ago and P0 100; when all are
  // coming, P1 starts in 20 minutes and P0 in 10, so the later one is taken, not the next.
  for (const Case& c : {Case{"one on air", {{-90, -30}, {-30, 30}, {30, 90}}, "P1", "直播"},
                        Case{"all ended", {{-200, -100}, {-100, -50}}, "P1", "回看"},
                        Case{"all coming", {{10, 20}, {20, 30}}, "P1", "预告"}}) {
    SCOPED_TRACE(c.name);
    fnd::Json items = fnd::Json::array();
    // Titles are numbered by position, so the title a block shows tells which of the ranges it
    // chose.
    for (std::size_t i = 0; i < c.ranges.size(); ++i)
      items.push_back({{"title", "P" + std::to_string(i)},
                       {"liveId", "L"},
                       {"startTime", stamp(c.ranges[i].first)},
                       {"endTime", stamp(c.ranges[i].second)}});
    // The programmes lie one level further down than in other sections: the section has children,
    // and each child has its own "data" list. The block is given the child, not the section.
    auto data =
        section({{"areaCode", 68}, {"children", fnd::Json::array({{{"index", 0}, {"data", items}}})}});
    auto block = cell<MediaCollection5Cell>(151, 130);
    block->configureCellWithData(data->children()[0]);
    settle();
    ASSERT_TRUE(block->currentMediaInfo());
    EXPECT_EQ(block->currentMediaInfo()->title(), c.title);
    EXPECT_EQ(block->titleLabel()->text(), c.title);
    EXPECT_FALSE(block->subscriptView()->isHidden());
    EXPECT_EQ(block->subscriptLabel()->text(), c.badge);
  }
}

TEST_F(HomeCellsTest, LiveItemTimeLine) {
  auto item = [](fnd::Json d) { return MediaItem::initWithDictionary(d); };
  EXPECT_EQ(MediaCollection8Cell::timeText(*item(
                {{"title", "t"}, {"startTime", "2024-01-02 19:30:00"}, {"endTime", "2024-01-02 20:15:00"}})),
            "直播时间：19:30-20:15");
  // A missing end keeps the separator and puts "--:--" after it, hence the run of three dashes:
  // "19:30", "-", "--:--".
  EXPECT_EQ(MediaCollection8Cell::timeText(*item({{"title", "t"}, {"startTime", "2024-01-02 19:30:00"}})),
            "直播时间：19:30---:--");
  // Without a start there is no line at all, which is different from an empty one; the row below
  // hides its subtitle for such an item.
  EXPECT_EQ(MediaCollection8Cell::timeText(*item({{"title", "t"}})), std::nullopt);

  auto row = cell<MediaCollection8Cell>(308, 50);
  row->configureCellWithData(item({{"title", "无时间"}}));
  settle();
  EXPECT_TRUE(row->subTitleLabel()->isHidden());
  EXPECT_EQ(row->titleLabel()->text(), "无时间");
  EXPECT_DOUBLE_EQ(row->titleHolder()->layer().borderWidth, 1.0);
}

// The header's arrow and its tap follow the "more" link's name.
TEST_F(HomeCellsTest, HeaderOpensOnlyANamedMoreLink) {
  struct Case {
    const char* name;
    fnd::Json more;
    bool arrow;
  };
  // An empty name must count like a missing one. The title and clickParam of the link alone are
  // not enough to make the header open anything.
  for (const Case& c : {Case{"named", {{"name", "更多"}, {"title", "剧集"}, {"clickParam", "/p"}}, true},
                        Case{"no name", {{"title", "剧集"}, {"clickParam", "/p"}}, false},
                        Case{"empty name", {{"name", ""}, {"title", "剧集"}}, false}}) {
    SCOPED_TRACE(c.name);
    auto s = MediaSectionItem::initWithDictionary(
        {{"index", 1}, {"data", {{"areaCode", 0}, {"title", "热门"}, {"more", c.more}}}});
    auto header = cell<MasterCollectionHeaderView>(320, 36);
    std::vector<std::shared_ptr<MediaMore>> opened;
    header->setMoreHandler([&](const std::shared_ptr<MediaMore>& m) { opened.push_back(m); });
    header->configureCellWithData(s);
    settle();
    // The words come from the link's title, not from the section's own "热门", even where the link
    // has no name and cannot be opened.
    EXPECT_EQ(header->titleLabel()->text(), "剧集");
    EXPECT_EQ(!header->arrowImgV()->isHidden(), c.arrow);
    // The tap has to land in every case; without a name it is only the handler that stays
    // uncalled.
    ASSERT_TRUE(zt::tap(header));
    settle();
    ASSERT_EQ(opened.size(), c.arrow ? 1u : 0u);
    // Compares pointers: the handler receives the section's own link object, not a copy of it.
    if (c.arrow) EXPECT_EQ(opened[0], s->data()->more());
  }
}

// The banner carousel: pages with their titles; the same section again keeps the page shown;
// a tapped page hands its item on; the timer stops when the cell leaves the list.
TEST_F(HomeCellsTest, BannerCarousel) {
  auto data = section(
      {{"areaCode", 1},
       {"data",
        {{{"title", "一"}, {"cover", "http://x/1.png"}}, {{"title", "二"}, {"cover", "http://x/2.png"}}}}});
  auto kv = cell<MasterKVCollectionViewCell>(320, 153.3);
  std::vector<std::string> tapped;
  kv->setItemHandler([&](const std::shared_ptr<MediaItem>& m) { tapped.push_back(m->title().value_or("")); });
  kv->configureCellWithData(data);
  settle();
  ASSERT_EQ(kv->scroll()->totalPages(), 2);
  EXPECT_EQ(kv->scroll()->titleLabel()->text(), "一");
  // Moves off the first page before the same section is given again; on page 0 a carousel that
  // started over would look no different.
  kv->scroll()->setCurrentPage(1);
  kv->configureCellWithData(data);
  EXPECT_EQ(kv->scroll()->currentPage(), 1);
  // Pages count from 0, so page 1 is the second item. The click is handed in directly, without a
  // finger on the screen.
  kv->didClickPage(*kv->scroll(), 1);
  EXPECT_EQ(tapped, std::vector<std::string>{"二"});

  ASSERT_TRUE(kv->scroll()->selectTimer());
  // Keeps its own hold on the timer, so it can still be asked after the cell has left the window,
  // even if the carousel lets go of it.
  auto timer = kv->scroll()->selectTimer();
  kv->removeFromSuperview();
  EXPECT_FALSE(timer->isValid());
  // Coming back must start the turning again. The timer is fetched anew, since the one held above
  // has been stopped for good.
  window()->addSubview(kv);
  ASSERT_TRUE(kv->scroll()->selectTimer());
  EXPECT_TRUE(kv->scroll()->selectTimer()->isValid());
}

// A reused tile given a record it cannot show (a category of a section that is not a category
// row) shows nothing of the item it held before.
TEST_F(HomeCellsTest, AReusedTileForgetsTheItemItShowed) {
  // The record fills whatever each kind of tile can show: the subscript gives the grid tiles their
  // badge, the start time gives the live row its time line.
  auto old = MediaItem::initWithDictionary({{"title", "旧节目"},
                                            {"cover", "http://x/old.png"},
                                            {"subscript", "VIP"},
                                            {"startTime", "2024-01-02 19:30:00"}});
  auto category = MediaCategoryItem::initWithDictionary({{"children", fnd::Json::array()}});
  // A failed ASSERT leaves only this lambda, so the tiles after it are still checked. A null badge
  // skips the last check.
  auto check = [&](const std::shared_ptr<BaseCollectionViewCell>& tile, const ui::Label& title,
                   const ui::ImageView& picture, const ui::View* badge) {
    tile->configureCellWithData(old);
    settle();
    // Shows that the tile really held the old item; otherwise the empty title further down would
    // prove nothing.
    ASSERT_EQ(title.text(), "旧节目");
    tile->configureCellWithData(category);
    settle();
    EXPECT_EQ(title.text(), "");
    EXPECT_NE(picture.imageURL(), "http://x/old.png");
    if (badge) {
      EXPECT_TRUE(badge->isHidden());
    }
  };
  {
    SCOPED_TRACE("two a row");
    auto t = cell<MediaCollection2Cell>(151, 130);
    check(t, *t->titleLabel(), *t->thumbImgV(), t->subscriptView().get());
  }
  {
    SCOPED_TRACE("three a row");
    auto t = cell<MediaCollection3Cell>(98, 182);
    check(t, *t->titleLabel(), *t->thumbImgV(), t->subscriptView().get());
  }
  {
    SCOPED_TRACE("one a row");
    auto t = cell<MediaCollection4Cell>(308, 137);
    check(t, *t->titleLabel(), *t->thumbImgV(), t->subscriptView().get());
  }
  {
    SCOPED_TRACE("live time");
    auto t = cell<MediaCollection8Cell>(308, 50);
    // The live row's time line takes the badge's place in the check: it too must be hidden once
    // the item is gone.
    check(t, *t->titleLabel(), *t->thumbImgV(), t->subTitleLabel().get());
  }
}

// There is no settle() between the press and the check, so the alpha must change within
// setHighlighted itself.
TEST_F(HomeCellsTest, PressedCellsDim) {
  auto tile = cell<MediaCollection3Cell>(98, 182);
  tile->setHighlighted(true);
  EXPECT_DOUBLE_EQ(tile->alpha(), 0.62);
  tile->setHighlighted(false);
  EXPECT_DOUBLE_EQ(tile->alpha(), 1.0);
}

}  // namespace
