// The programme time line: its axis labels and positions, where each programme's block stands
// and how it is drawn on each day, the rows built a page at a time, the three lists scrolling
// together, the day panel, and a block's own drawing read back in its pixels.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Touch.hpp"
#include "src/live/timeline/TBLineView.hpp"
#include "src/live/timeline/TBLiveCell.hpp"
#include "src/live/timeline/tblineSubCell.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

constexpr double kNoonInBeijing = 1772337600;  // 2026-03-01 12:00, a Sunday

std::shared_ptr<LiveMediaInfo> programme(const std::string& start, long seconds, const std::string& title = "节目") {
  auto p = std::make_shared<LiveMediaInfo>();
  p->setStartTime(start);
  p->setDuration(std::to_string(seconds));
  p->setTitle(title);
  p->setPid("pid-" + title);
  return p;
}

std::shared_ptr<LiveMediaInfo> channel(const std::string& title, std::vector<std::shared_ptr<LiveMediaInfo>> list) {
  auto c = std::make_shared<LiveMediaInfo>();
  c->setTitle(title);
  c->setLiveId("id-" + title);
  c->setLiveList(std::move(list));
  return c;
}

std::string at(const std::string& clock) { return "2026-03-01 " + clock; }

class TimeLineViewTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    useManualClock(kNoonInBeijing);
  }
  void TearDown() override {
    view.reset();
    zt::UiTest::TearDown();
  }
  void make(double height = 420) {
    view = ui::make<TBLineView>(ui::Rect{0, 20, 320, height});
    window()->addSubview(view);
    settle();
  }
  // The blocks of a row, left to right.
  std::vector<std::shared_ptr<tblineSubCell>> blocks(std::uint32_t row) const {
    std::vector<std::shared_ptr<tblineSubCell>> out;
    for (const auto& v : view->sv_list()->subviews())
      if (auto b = std::dynamic_pointer_cast<tblineSubCell>(v); b && b->location()->tw_section == row) out.push_back(b);
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->frame().origin.x < b->frame().origin.x; });
    return out;
  }
  std::set<std::uint32_t> builtRows() const {
    std::set<std::uint32_t> rows;
    for (const auto& v : view->sv_list()->subviews())
      if (auto b = std::dynamic_pointer_cast<tblineSubCell>(v)) rows.insert(b->location()->tw_section);
    return rows;
  }
  std::shared_ptr<TBLineView> view;
};

TEST_F(TimeLineViewTest, SlotLabelsAndPositions) {
  const std::pair<int, const char*> labels[] = {{0, "00:00"}, {1, "00:30"}, {19, "09:30"},
                                                {20, "10:00"}, {47, "23:30"}, {48, "24:00"}};
  for (const auto& [slot, text] : labels) EXPECT_EQ(TBLineView::timeBaseLineLable(slot), text) << slot;

  const std::pair<std::optional<std::string>, std::optional<float>> positions[] = {
      {at("00:00:00"), 0.0f},    {at("00:30:00"), 90.0f},   {at("12:00:59"), 2160.0f},
      {at("23:30:00"), 4230.0f}, {std::nullopt, 0.0f},      {"2026/03/01 08:00:00", std::nullopt},
      {"08:00", std::nullopt},   {at("24:10:00"), std::nullopt}};
  for (const auto& [text, x] : positions) EXPECT_EQ(TBLineView::convertDateToFrame(text), x) << text.value_or("none");
  EXPECT_EQ(TBLineView::convertTimedurationToFrame(1800), 90u);
  EXPECT_EQ(TBLineView::convertTimedurationToFrame(86400), 4320u);
  EXPECT_EQ(TBLineView::convertTimedurationToFrame(-60), 0u);

  // The axis: 48 marks, the last label 65 points after 23:30.
  make();
  auto last = zt::findText(view->sv_line(), "24:00");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->frame().origin.x, 4300);
  EXPECT_EQ(zt::findText(view->sv_line(), "23:30")->frame().origin.x, 5 + 90 * 47);
  EXPECT_EQ(view->sv_line()->contentSize().width, 4330);
}

TEST_F(TimeLineViewTest, BlocksArePlacedByStartAndLength) {
  make();
  view->setData(TBLineView::ChannelList{
      channel("A", {programme(at("00:00:00"), 1800, "早间"), programme(at("11:30:00"), 3600, "午间"),
                    programme(at("23:00:00"), 7200, "夜间"), programme(at("23:50:00"), 600, "收尾")}),
      channel("B", {programme(at("06:00:00"), 3600, "独播")}),
      channel("C", {programme(at("01:00:00"), 1800, "凌晨"), programme(at("13:00:00"), 1800, "下午")}),
      channel("D", {programme("2026/03/01 08:00", 1800, "坏的"), programme(at("09:00:00"), 1800, "上午")}),
  });
  struct Expected {
    std::uint32_t row;
    double x, w;
    std::int32_t type;
    const char* title;
  };
  const Expected expected[] = {
      {0, 0, 90, tblineSubCell::kPast, "早间"},
      {0, 2070, 180, tblineSubCell::kLive, "午间"},
      {0, 4140, 180, tblineSubCell::kFuture, "夜间"},  // runs past the day: cut at its end
      {0, 4290, 30, tblineSubCell::kFuture, "收尾"},   // the last reaches the end of the day
      {1, 0, 4320, tblineSubCell::kPast, "独播"},      // alone: from the left edge to the end
      {2, 0, 270, tblineSubCell::kPast, "凌晨"},       // the first starts at the left edge
      {2, 2340, 1980, tblineSubCell::kFuture, "下午"},
      {3, 0, 4320, tblineSubCell::kPast, "上午"},      // a start of another form has no block
  };
  std::map<std::uint32_t, std::size_t> next;
  for (const auto& e : expected) {
    auto row = blocks(e.row);
    const std::size_t i = next[e.row]++;
    ASSERT_LT(i, row.size()) << e.title;
    EXPECT_EQ(row[i]->frame(), (ui::Rect{e.x, e.row * 56.0, e.w, 56})) << e.title;
    EXPECT_EQ(row[i]->tb_type(), e.type) << e.title;
    EXPECT_EQ(row[i]->media()->title(), e.title);
  }
  for (std::uint32_t r = 0; r < 4; ++r) EXPECT_EQ(blocks(r).size(), next[r]) << r;
  EXPECT_EQ(blocks(0)[1]->liveduration(), 90u);  // 12:00 less 11:30
  EXPECT_EQ(blocks(3)[0]->location()->tw_index, 1u);
  EXPECT_FALSE(view->iv_liveLine()->isHidden());
  EXPECT_EQ(view->iv_liveLine()->frame().origin.x, 2160 - 14);
  EXPECT_EQ(view->sv_list()->contentSize(), (ui::Size{4330, 4 * 56}));
}

TEST_F(TimeLineViewTest, YesterdayIsAllPastAndTomorrowAllFuture) {
  make();
  const TBLineView::ChannelList day{channel("A", {programme(at("00:00:00"), 1800), programme(at("11:30:00"), 3600),
                                                  programme(at("20:00:00"), 3600)})};
  const std::pair<int, std::int32_t> cases[] = {{0, tblineSubCell::kPast}, {2, tblineSubCell::kFuture}};
  for (const auto& [dayType, type] : cases) {
    view->updateDateLabel(dayType);
    view->setData(day);
    ASSERT_EQ(blocks(0).size(), 3u);
    for (const auto& b : blocks(0)) EXPECT_EQ(b->tb_type(), type) << dayType;
    EXPECT_TRUE(view->iv_liveLine()->isHidden()) << dayType;
  }
  // Just after midnight the day starts at the left edge: nothing shows before 00:00.
  useManualClock(kNoonInBeijing - 11 * 3600 - 50 * 60);
  view->updateDateLabel(1);
  view->setData(day);
  EXPECT_EQ(view->sv_line()->contentOffset().x, 0);
  EXPECT_EQ(view->sv_list()->contentOffset().x, 0);
  EXPECT_EQ(view->iv_liveLine()->frame().origin.x, 30 - 14);
}

TEST_F(TimeLineViewTest, RowsAreBuiltAPageAtATimeAsTheColumnScrolls) {
  make(420);
  EXPECT_EQ(view->pageItems(), 6u);
  TBLineView::ChannelList many;
  for (int i = 0; i < 30; ++i) many.push_back(channel("频道" + std::to_string(i), {programme(at("08:00:00"), 3600)}));
  view->setData(many);
  EXPECT_EQ(builtRows().size(), 12u);
  EXPECT_EQ(*builtRows().rbegin(), 11u);
  view->tv_param()->setContentOffset({0, 223});
  EXPECT_EQ(builtRows().size(), 12u);
  view->tv_param()->setContentOffset({0, 224});  // two rows before the end of what stands
  EXPECT_EQ(builtRows().size(), 18u);
  EXPECT_EQ(view->sv_list()->contentOffset().y, 224);

  // A new day starts again from two pages; a view too short for a row still builds one a page.
  view->setData(many);
  EXPECT_EQ(builtRows().size(), 12u);
  view->removeFromSuperview();
  make(100);
  EXPECT_EQ(view->pageItems(), 1u);
  view->setData(many);
  EXPECT_EQ(builtRows().size(), 2u);
}

TEST_F(TimeLineViewTest, TheAxisAndTheColumnFollowTheGrid) {
  make(420);
  TBLineView::ChannelList many;
  for (int i = 0; i < 20; ++i) many.push_back(channel("频道" + std::to_string(i), {programme(at("08:00:00"), 3600)}));
  view->setData(many);
  auto grid = view->sv_list();
  const ui::Point start = grid->contentOffset();
  EXPECT_EQ(start.x, 2160 - (320 - 69) / 2.0);  // the present moment in the middle
  EXPECT_EQ(view->sv_line()->contentOffset().x, start.x);

  // A slanting drag moves the grid along the axis it started on; the time axis follows.
  zt::dragAndRelease(grid, {200, 200}, {100, 150});
  EXPECT_EQ(grid->contentOffset().y, start.y);
  EXPECT_EQ(grid->contentOffset().x, start.x + 100);
  EXPECT_EQ(view->sv_line()->contentOffset().x, grid->contentOffset().x);
  // Then the column: the grid goes with it and keeps its place in the day.
  zt::dragAndRelease(view->tv_param(), {30, 300}, {30, 200});
  EXPECT_EQ(grid->contentOffset(), (ui::Point{start.x + 100, 100}));
  // The axis moves the grid sideways.
  view->sv_line()->setContentOffset({300, 0});
  EXPECT_EQ(grid->contentOffset(), (ui::Point{300, 100}));
  // While a finger is on the grid, a move in both directions at once is put back.
  zt::Finger finger(grid, {150, 150});
  finger.moveTo({150, 120});
  const ui::Point begin = view->beginpoint();
  EXPECT_EQ(begin, (ui::Point{300, 100}));
  grid->setContentOffset({begin.x + 40, begin.y + 40});
  EXPECT_EQ(grid->contentOffset(), begin);
  finger.lift();
}

TEST_F(TimeLineViewTest, TheDayPanel) {
  make();
  int asked = 0;
  view->selectDateBlock = [&] { ++asked; };
  EXPECT_EQ(view->lb_my()->text(), "3月1日");
  EXPECT_EQ(view->lb_Week()->text(), "星期日");
  ASSERT_TRUE(zt::tap(view->dateButton()));
  ASSERT_TRUE(view->iv_selectDate());
  EXPECT_FALSE(view->iv_selectDate()->isHidden());
  EXPECT_EQ(view->dayButton(1)->currentBackgroundImage(), ui::Image::named(TBLineView::kChosenDay));

  // The day already shown only closes the panel.
  ASSERT_TRUE(zt::tap(view->dayButton(1)));
  EXPECT_TRUE(view->iv_selectDate()->isHidden());
  EXPECT_EQ(asked, 0);

  struct Case {
    int button;
    const char* date;
    const char* weekday;
  };
  for (const Case& c : {Case{0, "2月28日", "星期六"}, Case{2, "3月2日", "星期一"}}) {
    ASSERT_TRUE(zt::tap(view->dateButton()));
    EXPECT_FALSE(view->iv_selectDate()->isHidden());
    ASSERT_TRUE(zt::tap(view->dayButton(c.button)));
    EXPECT_EQ(view->dayType(), c.button);
    EXPECT_TRUE(view->iv_selectDate()->isHidden());
    EXPECT_EQ(view->lb_my()->text(), c.date);
    EXPECT_EQ(view->lb_Week()->text(), c.weekday);
  }
  EXPECT_EQ(asked, 2);

  // Leaving returns to today with an empty grid.
  view->setData(TBLineView::ChannelList{channel("A", {programme(at("08:00:00"), 3600)})});
  int closed = 0;
  view->backBlock = [&] { ++closed; };
  ASSERT_TRUE(zt::tap(zt::findButton(view, "  返回")));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(view->dayType(), 1);
  EXPECT_EQ(view->lb_my()->text(), "3月1日");
  EXPECT_TRUE(blocks(0).empty());
  EXPECT_EQ(view->dayButton(1)->currentBackgroundImage(), ui::Image::named(TBLineView::kChosenDay));
  EXPECT_FALSE(view->dayButton(2)->currentBackgroundImage());
}

TEST_F(TimeLineViewTest, TappingABlockOrAChannel) {
  make();
  std::vector<std::pair<std::string, std::int32_t>> chosen;
  view->selectTBCell = [&](const std::shared_ptr<MediaInfo>& record, std::int32_t type) {
    chosen.emplace_back(record->title().value_or(""), type);
  };
  view->setData(TBLineView::ChannelList{
      channel("一台", {programme(at("00:00:00"), 1800, "早"), programme(at("11:50:00"), 1800, "午"),
                       programme(at("20:00:00"), 1800, "晚")}),
      channel("二台", {programme(at("08:00:00"), 3600, "二")})});
  auto row = blocks(0);
  ASSERT_EQ(row.size(), 3u);
  for (const auto& b : row) {
    // Brought to the left of the grid, then tapped near its own left end.
    view->sv_list()->setContentOffset({b->frame().origin.x, 0});
    settle();
    zt::tapAt(*window(), b->convertPoint({20, 28}, nullptr));
  }
  ASSERT_TRUE(zt::tapRow(view->tv_param(), {0, 1}));
  const std::vector<std::pair<std::string, std::int32_t>> expected{{"早", 0}, {"午", 1}, {"晚", 2}, {"二台", 1}};
  EXPECT_EQ(chosen, expected);

  // The live badge shows pressed while a finger is on it, and comes back however the touch ends.
  auto live = row[1];
  const auto pressed = ui::Image::named(tblineSubCell::kLivePressedBadge);
  const auto normal = ui::Image::named(tblineSubCell::kLiveBadge);
  live->touchesBegan({});
  EXPECT_EQ(live->imageRef(), pressed);
  live->touchesEnded({});
  EXPECT_EQ(live->imageRef(), normal);
  live->touchesBegan({});
  live->touchesCancelled({});
  EXPECT_EQ(live->imageRef(), normal);
}

// Each kind of block drawn on its own and read back: the elapsed part of a live programme, the
// frame, the badges, and where the title goes.
TEST_F(TimeLineViewTest, ABlockIsDrawnInOnePass) {
  using Pixel = render::Bitmap::Pixel;
  auto near = [](Pixel p, int r, int g, int b) {
    return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
  };
  auto dark = [](Pixel p) { return p.r < 128 && p.g < 128 && p.b < 128; };
  auto record = programme(at("11:30:00"), 3600, "新闻");

  auto live = ui::make<tblineSubCell>(ui::Rect{0, 0, 200, 56}, tblineSubCell::kLive);
  live->configureCellViewWithData(record);
  live->setLiveduration(80);
  auto bitmap = render::snapshotView(*live, 2);
  EXPECT_TRUE(near(bitmap.pixel(150, 100), 209, 227, 214));  // elapsed, 75 pt in
  EXPECT_TRUE(near(bitmap.pixel(170, 100), 240, 240, 240));  // the rest, 85 pt in
  EXPECT_TRUE(near(bitmap.pixel(200, 0), 71, 71, 71));       // the top edge
  EXPECT_TRUE(near(bitmap.pixel(200, 111), 71, 71, 71));     // the bottom edge
  EXPECT_TRUE(near(bitmap.pixel(399, 60), 71, 71, 71));      // the right edge
  const Pixel badge = bitmap.pixel(24, 56);                  // the live badge's red disc
  EXPECT_GT(badge.r, 180);
  EXPECT_LT(badge.g, 90);
  bool title = false;
  for (int x = 72; x < 140 && !title; ++x)
    for (int y = 42; y < 70 && !title; ++y) title = dark(bitmap.pixel(x, y));
  EXPECT_TRUE(title);

  auto future = ui::make<tblineSubCell>(ui::Rect{0, 0, 200, 56}, tblineSubCell::kFuture);
  future->configureCellViewWithData(record);
  bitmap = render::snapshotView(*future, 2);
  const Pixel coming = bitmap.pixel(16 + 4, 56 + 18);  // the coming badge's blue, left end
  EXPECT_GT(coming.b, 150);
  EXPECT_LT(coming.r, 120);
  EXPECT_TRUE(near(bitmap.pixel(150, 100), 240, 240, 240));  // nothing elapsed

  // A past title stands in the middle: nothing of it near the left edge.
  auto past = ui::make<tblineSubCell>(ui::Rect{0, 0, 200, 56}, tblineSubCell::kPast);
  past->configureCellViewWithData(record);
  bitmap = render::snapshotView(*past, 2);
  bool left = false, middle = false;
  for (int y = 42; y < 70; ++y) {
    for (int x = 16; x < 120; ++x) left = left || dark(bitmap.pixel(x, y));
    for (int x = 170; x < 230; ++x) middle = middle || dark(bitmap.pixel(x, y));
  }
  EXPECT_FALSE(left);
  EXPECT_TRUE(middle);
}

}  // namespace
