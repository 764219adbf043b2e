// The live cells the home page hosts and the activity record.
#include <gtest/gtest.h>

#include "platform/foundation/Dates.hpp"
#include "src/live/ActivityItemModel.hpp"
#include "src/live/LiveRecommandCell.hpp"
#include "src/live/ZEVOLiveCategoryCell.hpp"
#include "src/model/MediaSectionItemData.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

// Checks the cells that show live programmes, and the reading of an activity tile from its
// dictionary. Programmes are stamped relative to the manual clock, so whether one is past, on air
// or still to come follows from two offsets in minutes. Groups are built by reading a whole
// section dictionary, then handed to a cell that sits in a window, where taps can reach it. The
// cell tests configure the cell first, settle it, and then read its labels or tap it.
class LiveCellsTest : public zt::UiTest {
 protected:
  // The stamps made here and the cell's later look at the time must refer to the same moment, or a
  // programme near its limits could change sides.
  void SetUp() override {
    zt::UiTest::SetUp();
    useManualClock();
  }
  // Negative minutes lie in the past: -30 becomes 1800 seconds before now. Fractions are cut to
  // whole seconds, which is all the text format can hold.
  static std::string stamp(double minutes) {
    return fnd::DateFormat::format(fnd::Clock::now() + std::chrono::seconds(static_cast<long>(minutes * 60)),
                                   "yyyy-MM-dd HH:mm:ss", "Asia/Shanghai");
  }
  // A live programme that runs from `from` to `to` minutes from now.
  static fnd::Json programme(const std::string& title, double from, double to) {
    return {{"title", title},
            {"liveId", "L"},
            {"cover", "http://x/" + title + ".png"},
            {"startTime", stamp(from)},
            {"endTime", stamp(to)}};
  }
  // A category group of a live area with one child per programme list.
  static std::shared_ptr<MediaCategoryItem> group(const fnd::Json& more,
                                                  const std::vector<fnd::Json>& children) {
    // The position in the vector becomes the child's index. A child with an empty programme list
    // is still added, so it must get an entry of its own in the cell.
    fnd::Json list = fnd::Json::array();
    for (std::size_t i = 0; i < children.size(); ++i) list.push_back({{"index", i}, {"data", children[i]}});
    // The group is read through its whole section, so it goes through the same parsing as a real
    // reply. at() throws if the section yields no category.
    auto data = MediaSectionItemData::initWithDictionary(
        {{"areaCode", 124}, {"categorys", fnd::Json::array({{{"more", more}, {"children", list}}})}});
    return data->categorys().at(0);
  }
  std::shared_ptr<ZEVOLiveCategoryCell> groupCell() {
    auto c = ui::make<ZEVOLiveCategoryCell>(ui::Rect{0, 0, 308, 300});
    window()->addSubview(c);
    return c;
  }
};

TEST_F(LiveCellsTest, RecommendedItemsHaveNoSeparatorAtTheEndOfARow) {
  auto item = MediaItem::initWithDictionary({{"title", "东方卫视"}, {"cover", "http://x/l.png"}});
  auto cell = ui::make<LiveRecommandCell>(ui::Rect{0, 0, 102, 102});
  window()->addSubview(cell);
  // With three items to a row, the separator is hidden at indexes 2, 5 and 8. The same cell is
  // used throughout, so index 3 also checks that a hidden separator comes back.
  for (int index = 0; index < 9; ++index) {
    cell->configureCellWithData(item, index);
    settle();
    EXPECT_EQ(cell->sepLine()->isHidden(), index % 3 == 2) << index;
    EXPECT_EQ(cell->index(), index);
  }
  EXPECT_EQ(cell->textLabel()->text(), "东方卫视");
  EXPECT_EQ(cell->imageView()->imageURL(), "http://x/l.png");
}

// Each entry shows its channel's current programme with its prefix, red only while on air.
TEST_F(LiveCellsTest, CategoryEntriesShowTheCurrentProgramme) {
  auto cell = groupCell();
  auto g =
      group({{"title", "体育赛事"}, {"clickParam", "/p"}},
            {fnd::Json::array({programme("足球", -30, 30)}),
             fnd::Json::array(
                 {programme("早场", -300, -200), programme("网球", -100, -50), programme("明日", 60, 90)}),
             fnd::Json::array({programme("围棋", 30, 60), programme("象棋", 90, 120)}), fnd::Json::array()});
  std::vector<std::shared_ptr<MediaItem>> tapped;
  cell->configureCellWithData(g);
  cell->setMoreClickHandler({}, [&](const std::shared_ptr<MediaItem>& m) { tapped.push_back(m); });
  settle();
  // Which programme an entry shows depends on its list. The first has one on air. The second has
  // two that ended and one to come, and shows the one that ended last. The third has only future
  // ones and shows the last in the list, not the nearest. The fourth has none and gets an empty
  // title.
  const auto& views = cell->childViews();
  ASSERT_EQ(views.size(), 4u);
  EXPECT_EQ(views[0]->titleLabel()->text(), "正在直播：足球");
  EXPECT_EQ(views[0]->titleLabel()->textColor(), ui::Color::red());
  EXPECT_TRUE(views[0]->imgV());
  EXPECT_EQ(views[1]->titleLabel()->text(), "精彩回看：网球");
  EXPECT_EQ(views[1]->titleLabel()->textColor(), ui::Color::black());
  EXPECT_FALSE(views[1]->imgV());
  EXPECT_EQ(views[2]->titleLabel()->text(), "精彩预告：象棋");
  EXPECT_EQ(views[3]->titleLabel()->text(), "");
  // The picture keeps a ratio of 454 to 1020 and the title adds 30 points: at a width of 308 that
  // is about 137.09 + 30 = 167.09. The next entry starts below the header of 36 points and this
  // first entry, at about 203.09.
  EXPECT_DOUBLE_EQ(views[0]->frame().size.height, 308 * 454.0 / 1020 + 30);
  EXPECT_DOUBLE_EQ(views[1]->frame().origin.y, 36 + 308 * 454.0 / 1020 + 30);

  ASSERT_TRUE(zt::tap(views[1]->coverBtn()));
  // An entry without a programme can still be tapped and hands on a null item, so a handler has to
  // cope with null.
  ASSERT_TRUE(zt::tap(views[3]->coverBtn()));
  ASSERT_EQ(tapped.size(), 2u);
  EXPECT_EQ(tapped[0]->title(), "网球");
  EXPECT_EQ(tapped[1], nullptr);
}

TEST_F(LiveCellsTest, CategoryGroupReusesAndDropsEntries) {
  auto cell = groupCell();
  auto three = group({{"title", "卫视"}},
                     {fnd::Json::array({programme("a", -5, 5)}), fnd::Json::array({programme("b", -5, 5)}),
                      fnd::Json::array({programme("c", -5, 5)})});
  cell->configureCellWithData(three);
  // Kept to compare identity later: the entry must be the same object after the group has shrunk
  // and after it has grown again.
  auto first = cell->childViews()[0];
  auto one = group({{"title", "卫视"}}, {fnd::Json::array({programme("d", -5, 5)})});
  cell->configureCellWithData(one);
  ASSERT_EQ(cell->childViews().size(), 1u);
  EXPECT_EQ(cell->childViews()[0], first);
  EXPECT_EQ(cell->childViews()[0]->titleLabel()->text(), "正在直播：d");
  // Counts the entries among the real subviews, because a dropped entry could be gone from
  // childViews and still be drawn in the cell.
  int entries = 0;
  for (const auto& v : cell->contentView()->subviews())
    entries += dynamic_cast<MediaCategoryItemView*>(v.get()) != nullptr;
  EXPECT_EQ(entries, 1);
  cell->configureCellWithData(three);
  EXPECT_EQ(cell->childViews().size(), 3u);
  EXPECT_EQ(cell->childViews()[0], first);
}

// The header leads to the group's list only when its link has a click parameter.
TEST_F(LiveCellsTest, CategoryHeaderFollowsItsLink) {
  // Only a text that is not empty makes a link. An empty text, a number and a missing parameter
  // all leave the title in place but hide both the arrow and the button.
  struct Case {
    const char* name;
    fnd::Json more;
    bool shown;
  };
  for (const Case& c : {Case{"link", {{"title", "体育"}, {"clickParam", "/ty"}}, true},
                        Case{"empty", {{"title", "体育"}, {"clickParam", ""}}, false},
                        Case{"not text", {{"title", "体育"}, {"clickParam", 5}}, false},
                        Case{"none", {{"title", "体育"}}, false}}) {
    SCOPED_TRACE(c.name);
    auto cell = groupCell();
    auto g = group(c.more, {fnd::Json::array({programme("a", -5, 5)})});
    int opened = 0;
    cell->configureCellWithData(g);
    // The handler counts only when it is given the group's own link object, so a call with some
    // other link would leave the count at 0.
    cell->setMoreClickHandler([&](const std::shared_ptr<MediaMore>& m) { opened += m == g->more(); }, {});
    settle();
    EXPECT_EQ(cell->sectionTitleLabel()->text(), "体育");
    EXPECT_EQ(!cell->arrowImgV()->isHidden(), c.shown);
    EXPECT_EQ(!cell->sectionCoverBtn()->isHidden(), c.shown);
    // The point is halfway down the 36-point header. Tapping the window rather than the button
    // lets the hidden button be tested too: the touch must then open nothing.
    zt::tapAt(*window(), {150, 18});
    settle();
    EXPECT_EQ(opened, c.shown ? 1 : 0);
    // Each case adds a new cell at the same place, so the old one has to go, or two cells would
    // lie under the next tap.
    cell->removeFromSuperview();
  }
}

TEST(ActivityItemModelTest, ReadsATileFromADictionaryOnly) {
  // An empty dictionary counts as no tile, just like a value that is not a dictionary.
  EXPECT_EQ(ActivityItemModel::infoWithDictionary(fnd::Json::object()), nullptr);
  EXPECT_EQ(ActivityItemModel::infoWithDictionary(fnd::Json::array({1})), nullptr);
  auto a = ActivityItemModel::infoWithDictionary({{"title", "抢红包"},
                                                  {"description", "每晚八点"},
                                                  {"clickType", "2"},
                                                  {"clickParam", "http://x"},
                                                  {"cover", "img/a.png"},
                                                  {"activityjoin", "100"},
                                                  {"openType", 1},
                                                  {"startTime", "2024-01-01"},
                                                  {"endTime", "2024-02-01"}});
  ASSERT_TRUE(a);
  EXPECT_EQ(a->title(), "抢红包");
  EXPECT_EQ(a->descriptionInfo(), "每晚八点");
  // The click type was sent as text and is read as a number, while the open type below was a
  // number already.
  EXPECT_EQ(a->clickType(), 2);
  // The relative path is kept just as it was sent, so completing it is left to whoever shows the
  // tile.
  EXPECT_EQ(a->cover(), "img/a.png");
  EXPECT_EQ(a->activityJoin(), "100");
  EXPECT_EQ(a->openType(), 1);
  EXPECT_EQ(a->endTime(), "2024-02-01");
}

}  // namespace
