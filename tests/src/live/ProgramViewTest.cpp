// The programme list of a live channel by day: the marks against the clock and the row centred
// on air, the rows' buttons, reminders with live reminders on and off, the day bar and the
// swipes between days; filled from the stand-in for a snapshot.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/Dates.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Image.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/datacenter/LiveScheduleEntry.hpp"
#include "src/live/LivePlayDetailModel.hpp"
#include "src/live/ProgramListViewCell.hpp"
#include "src/live/ProgramView.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "tests/src/live/LiveFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kZone = "Asia/Shanghai";
constexpr const char* kDay = "2026-05-01 ";

using Programmes = std::vector<std::shared_ptr<LiveMediaInfo>>;

std::shared_ptr<LiveMediaInfo> programme(const std::string& title, std::optional<std::string> start,
                                         std::optional<std::string> end) {
  auto p = std::make_shared<LiveMediaInfo>();
  p->setTitle(title);
  p->setStartTime(std::move(start));
  p->setEndTime(std::move(end));
  p->setLiveId("live09");
  p->setProductID("1001");
  return p;
}

// Hourly programmes from `first` to `last` o'clock, titled "<hour>点节目".
Programmes hourly(int first, int last) {
  Programmes list;
  char start[32], end[32];
  for (int h = first; h < last; ++h) {
    std::snprintf(start, sizeof start, "%s%02d:00:00", kDay, h);
    std::snprintf(end, sizeof end, "%s%02d:00:00", kDay, h + 1);
    list.push_back(programme(std::to_string(h) + "点节目", start, end));
  }
  return list;
}

std::shared_ptr<LiveMediaInfo> container(const Programmes& list) {
  auto c = std::make_shared<LiveMediaInfo>();
  c->setLiveList(list);
  return c;
}

VCAirPortTicket ticket(std::uint32_t playtype) {
  VCAirPortTicket t;
  t.setPlaytype(playtype);
  return t;
}

class ProgramViewTest : public lt::LiveFixture {
 protected:
  void SetUp() override {
    lt::LiveFixture::SetUp();
    fnd::DateFormat::setDeviceZone(kZone);
    setClock("20:15:00");
    view = ui::make<ProgramView>(ui::Rect{0, 64, 320, 400});
    window()->addSubview(view);
    view->scrollToSelectDate = [this](std::function<void()> done, std::int32_t day) {
      asked.push_back(day);
      if (done) done();
    };
    view->clickPlayTypeButton = [this](const std::shared_ptr<LiveMediaInfo>& p, std::int32_t type) {
      pressed.emplace_back(p, type);
    };
    settle();
  }
  void TearDown() override {
    view.reset();
    lt::LiveFixture::TearDown();
  }
  static void setClock(const std::string& time) {
    fnd::Clock::set(*fnd::DateFormat::parse(kDay + time, ProgramView::kTimePattern, kZone));
  }
  void show(const Programmes& list, std::uint32_t playtype = 0) {
    view->setData(container(list));
    view->scrollToPlayingItem(ticket(playtype), list);
    settle();
    view->todayTableView()->layoutIfNeeded();
  }
  // The row, scrolled into sight.
  std::shared_ptr<ProgramListViewCell> row(int index) {
    view->todayTableView()->scrollToRowAtIndexPath({0, index}, ui::TableViewScrollPosition::Middle, false);
    view->todayTableView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<ProgramListViewCell>(view->todayTableView()->cellForRowAtIndexPath({0, index}));
  }
  // The rows' buttons as they show, "-" for a row without one.
  std::vector<std::string> buttons(const std::vector<int>& rows) {
    std::vector<std::string> out;
    for (int i : rows) {
      auto cell = row(i);
      out.push_back(!cell ? "?" : cell->playTypeButton()->isHidden() ? "-" : zt::textOf(*cell->playTypeButton()));
    }
    return out;
  }
  // The row whose middle stands in the middle of the table, -1 for none.
  int centredRow() {
    auto table = view->todayTableView();
    const double middle = table->contentOffset().y + table->bounds().size.height / 2;
    for (int i = 0; i < table->numberOfRowsInSection(0); ++i)
      if (std::abs(table->rectForRowAtIndexPath({0, i}).midY() - middle) < 0.5) return i;
    return -1;
  }
  int rowCount() { return view->todayTableView()->numberOfRowsInSection(0); }

  std::shared_ptr<ProgramView> view;
  std::vector<std::int32_t> asked;
  std::vector<std::pair<std::shared_ptr<LiveMediaInfo>, std::int32_t>> pressed;
};

// At 20:15 the earlier programmes are over, the 20:00 one is on air and the later ones are to
// come; a live ticket centres the row on air, a catch-up ticket keeps the first row.
TEST_F(ProgramViewTest, MarksTheDayAgainstTheClock) {
  auto day = hourly(8, 24);  // 20:00 is row 12
  for (auto& p : day) p->setIsPlay(true);  // whatever the server sent
  show(day);
  EXPECT_EQ(buttons({10, 11, 12, 13, 14}), (std::vector<std::string>{"回看", "回看", "直播", "提醒", "提醒"}));
  EXPECT_TRUE(day[11]->isRecord() && !day[11]->isPlay() && !day[11]->isFutrue());
  EXPECT_TRUE(day[13]->isFutrue() && !day[13]->isPlay());
  EXPECT_EQ(view->currentLiveTitle(), "20点节目");
  show(day);
  EXPECT_EQ(centredRow(), 12);

  show(day, 1);
  EXPECT_DOUBLE_EQ(view->todayTableView()->contentOffset().y, 0) << "a catch-up ticket stays at the first row";
  EXPECT_TRUE(day[12]->isPlay());
  EXPECT_EQ(view->currentLiveTitle(), "20点节目");
}

TEST_F(ProgramViewTest, TheBoundarySecondsAreOnAir) {
  struct Case {
    const char* now;
    std::vector<std::string> buttons;
    const char* title;
  };
  for (const Case& c : {Case{"20:00:00", {"回看", "直播", "直播", "提醒"}, "20点节目"},
                        Case{"19:59:59", {"回看", "直播", "提醒", "提醒"}, "19点节目"},
                        Case{"20:00:01", {"回看", "回看", "直播", "提醒"}, "20点节目"}}) {
    SCOPED_TRACE(c.now);
    setClock(c.now);
    auto day = hourly(18, 22);
    show(day);
    EXPECT_EQ(buttons({0, 1, 2, 3}), c.buttons);
    EXPECT_EQ(view->currentLiveTitle(), c.title) << "the later of two on air wins";
  }
}

// A programme whose times cannot be read is neither over, on air nor to come, and its row
// offers nothing, even when the row showed another programme's button before.
TEST_F(ProgramViewTest, AProgrammeWithoutReadableTimesOffersNothing) {
  show(hourly(18, 22));
  ASSERT_EQ(buttons({0, 1, 2, 3}), (std::vector<std::string>{"回看", "回看", "直播", "提醒"}));
  Programmes broken = {programme("无开始", std::nullopt, std::string(kDay) + "21:00:00"),
                       programme("坏结束", std::string(kDay) + "19:00:00", "20260501 2100"),
                       programme("正常", std::string(kDay) + "21:00:00", std::string(kDay) + "22:00:00"),
                       programme("空", "", "")};
  broken[0]->setIsRecord(true);
  show(broken);
  EXPECT_EQ(buttons({0, 1, 2, 3}), (std::vector<std::string>{"-", "-", "提醒", "-"}));
  EXPECT_FALSE(broken[0]->isRecord());
  EXPECT_EQ(view->currentLiveTitle(), "20点节目") << "nothing on air leaves the last title";
}

TEST_F(ProgramViewTest, AnEmptyDayChangesNothing) {
  auto day = hourly(8, 24);
  show(day);
  const double offset = view->todayTableView()->contentOffset().y;
  view->setData(container({}));
  view->setData(std::shared_ptr<LiveMediaInfo>());
  view->setData(std::any());
  view->scrollToPlayingItem(ticket(0), {});
  settle();
  EXPECT_EQ(rowCount(), 16);
  EXPECT_DOUBLE_EQ(view->todayTableView()->contentOffset().y, offset);
}

TEST_F(ProgramViewTest, TheButtonDressFollowsTheType) {
  auto cell = ui::make<ProgramListViewCell>(ui::TableViewCellStyle::Default, ProgramView::kCellIdentifier);
  auto reminded = programme("已订", std::string(kDay) + "21:00:00", std::string(kDay) + "22:00:00");
  DataCenter::sharedDataCenter().addLiveScheduleInfo(
      LiveScheduleEntry::make("live09", "1001", std::string(kDay) + "21:00:00", std::string(kDay) + "22:00:00", "已订"));
  auto coming = programme("未订", std::string(kDay) + "21:00:00", std::string(kDay) + "22:00:00");
  struct Case {
    std::shared_ptr<LiveMediaInfo> shown;
    std::int32_t type;
    const char* title;
    ui::Color colour;
    const char* image;
    bool enabled;
  };
  const ui::Color black = ui::Color::black(), white = ui::Color::white();
  for (const Case& c : {Case{coming, 0, "回看", black, ProgramListViewCell::kButtonImage, true},
                        Case{coming, 1, "直播", white, ProgramListViewCell::kLiveButtonImage, true},
                        Case{coming, 2, "提醒", black, ProgramListViewCell::kButtonImage, true},
                        Case{reminded, 2, "已提醒", black, ProgramListViewCell::kButtonImage, false},
                        Case{coming, 1, "直播", white, ProgramListViewCell::kLiveButtonImage, true},
                        Case{coming, 7, "直播", white, ProgramListViewCell::kLiveButtonImage, true}}) {
    SCOPED_TRACE(c.type);
    cell->configureCellWithCellDatas(c.shown);
    cell->setProtype(c.type);
    const auto& b = cell->playTypeButton();
    EXPECT_EQ(cell->protype(), c.type) << "the value is kept in every case";
    EXPECT_EQ(b->titleForState(ui::ControlState::Normal), c.title);
    EXPECT_EQ(b->titleColorForState(ui::ControlState::Normal), c.colour);
    EXPECT_EQ(b->backgroundImageForState(ui::ControlState::Normal), ui::Image::named(c.image));
    EXPECT_EQ(b->isEnabled(), c.enabled);
  }
}

// The row's layout: the button at the right edge in the middle of the 91-point row, the texts
// from x 20 up to 20 points before it, no logo.
TEST_F(ProgramViewTest, RowLayout) {
  show(hourly(18, 22));
  auto cell = row(0);
  ASSERT_TRUE(cell);
  EXPECT_DOUBLE_EQ(cell->frame().size.height, 91);
  const ui::Rect b = cell->playTypeButton()->frame();
  EXPECT_EQ(b, (ui::Rect{320 - 15 - 60, 91 / 2.0 - 15, 61, 30}));
  EXPECT_EQ(cell->lb_title()->frame().origin.x, 20);
  EXPECT_EQ(cell->lb_title()->frame().size.width, b.origin.x - 40);
  EXPECT_EQ(cell->lb_time()->frame().size.width, b.origin.x - 40);
  EXPECT_TRUE(cell->iv_distribute()->isHidden());
  EXPECT_EQ(cell->lb_title()->text(), "18点节目");
  EXPECT_EQ(cell->lb_time()->text(), "18:00~19:00");
  EXPECT_EQ(cell->selectionStyle, ui::TableViewCellSelectionStyle::None);
}

// With live reminders on, 提醒 stores the entry once, kept in the file across a new data
// centre; the button is reminded at once and a second tap reaches nobody. Ended and live rows
// store nothing and pass their type on.
TEST_F(ProgramViewTest, RemindingWithLiveRemindersOn) {
  fnd::UserDefaults::standard().setBool(ProgramListViewCell::kNotifyLiveKey, true);
  auto day = hourly(18, 22);
  show(day);
  auto cell = row(3);
  ASSERT_TRUE(cell);
  const std::string entry = cell->formatLiveScheduleString();
  ASSERT_TRUE(zt::tap(cell->playTypeButton()));
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0], std::make_pair(day[3], 2));
  EXPECT_EQ(DataCenter::sharedDataCenter().liveScheduleArray(), (std::vector<std::string>{entry}));
  EXPECT_EQ(zt::textOf(*cell->playTypeButton()), "已提醒");
  EXPECT_FALSE(cell->playTypeButton()->isEnabled());
  zt::tap(cell->playTypeButton());
  EXPECT_EQ(pressed.size(), 1u) << "a second tap does nothing";
  EXPECT_EQ(DataCenter::sharedDataCenter().liveScheduleArray().size(), 1u);

  ASSERT_TRUE(zt::tap(row(0)->playTypeButton()));
  ASSERT_TRUE(zt::tap(row(2)->playTypeButton()));
  ASSERT_EQ(pressed.size(), 3u);
  EXPECT_EQ(pressed[1], std::make_pair(day[0], 0));
  EXPECT_EQ(pressed[2], std::make_pair(day[2], 1));
  EXPECT_EQ(DataCenter::sharedDataCenter().liveScheduleArray().size(), 1u);

  DataCenter::resetSharedDataCenter();
  EXPECT_EQ(*fnd::plist::readFile(DataCenterLiveSchedule::liveSchedulePath()), fnd::Json::array({entry}));
  // The same day delivered again, as new records: the row comes dressed as reminded.
  show(hourly(18, 22));
  EXPECT_EQ(buttons({3}), (std::vector<std::string>{"已提醒"}));
  EXPECT_FALSE(row(3)->playTypeButton()->isEnabled());
}

TEST_F(ProgramViewTest, AReminderThatCannotBeStoredIsNotSet) {
  fnd::UserDefaults::standard().setBool(ProgramListViewCell::kNotifyLiveKey, true);
  // The list's file cannot be written: a folder stands in its place.
  fs::create_directories(DataCenterLiveSchedule::liveSchedulePath());
  show(hourly(18, 22));
  auto cell = row(3);
  ASSERT_TRUE(zt::tap(cell->playTypeButton()));
  EXPECT_TRUE(pressed.empty()) << "the owner sets no notification";
  EXPECT_TRUE(DataCenter::sharedDataCenter().liveScheduleArray().empty());
  EXPECT_EQ(zt::textOf(*cell->playTypeButton()), "提醒");
  EXPECT_TRUE(cell->playTypeButton()->isEnabled());
  EXPECT_TRUE(zt::findText(window(), ProgramListViewCell::kRemindNotStoredText));

  // Once the file can be written, the same tap sets it.
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
  fs::remove(DataCenterLiveSchedule::liveSchedulePath());
  ASSERT_TRUE(zt::tap(cell->playTypeButton()));
  EXPECT_EQ(pressed.size(), 1u);
  EXPECT_EQ(DataCenter::sharedDataCenter().liveScheduleArray().size(), 1u);
  EXPECT_EQ(zt::textOf(*cell->playTypeButton()), "已提醒");
}

TEST_F(ProgramViewTest, RemindingWithLiveRemindersOff) {
  fnd::UserDefaults::standard().setBool(ProgramListViewCell::kNotifyLiveKey, false);
  auto day = hourly(18, 22);
  show(day);
  auto cell = row(3);
  ASSERT_TRUE(zt::tap(cell->playTypeButton()));
  ASSERT_TRUE(zt::tap(cell->playTypeButton()));
  EXPECT_EQ(pressed, (decltype(pressed){{day[3], 2}, {day[3], 2}})) << "the owner tells the user each time";
  EXPECT_TRUE(DataCenter::sharedDataCenter().liveScheduleArray().empty());
  EXPECT_FALSE(fs::exists(DataCenterLiveSchedule::liveSchedulePath()));
  EXPECT_EQ(zt::textOf(*cell->playTypeButton()), "提醒");
  EXPECT_TRUE(cell->playTypeButton()->isEnabled());
}

// A programme to come whose start cannot be read gets no notification from the owner: the
// row passes the tap on for the owner to say so, but stores nothing and still offers 提醒.
TEST_F(ProgramViewTest, AReminderWithAnUnreadableStartIsNeitherStoredNorShownSet) {
  fnd::UserDefaults::standard().setBool(ProgramListViewCell::kNotifyLiveKey, true);
  for (const std::optional<std::string>& start : {std::optional<std::string>("明晚八点"), std::optional<std::string>()}) {
    SCOPED_TRACE(start.value_or("no start"));
    pressed.clear();
    auto coming = programme("晚间新闻", start, std::string(kDay) + "22:00:00");
    coming->setIsFutrue(true);
    auto cell = ui::make<ProgramListViewCell>(ui::TableViewCellStyle::Default, ProgramView::kCellIdentifier);
    cell->clickPlayTypeButton = view->clickPlayTypeButton;
    cell->configureCellWithCellDatas(coming);
    ASSERT_EQ(cell->protype(), 2);
    cell->playDetaiVideo();
    EXPECT_EQ(pressed, (decltype(pressed){{coming, 2}}));
    EXPECT_TRUE(DataCenter::sharedDataCenter().liveScheduleArray().empty());
    EXPECT_EQ(cell->playTypeButton()->titleForState(ui::ControlState::Normal), "提醒");
    EXPECT_TRUE(cell->playTypeButton()->isEnabled());
  }
}

// A row waiting in the reuse pool may be handed the programme it showed last after another row
// stored that programme's reminder; it comes back reminded, not offering 提醒 a second time.
TEST_F(ProgramViewTest, ARowBackFromReuseShowsAReminderSetMeanwhile) {
  fnd::UserDefaults::standard().setBool(ProgramListViewCell::kNotifyLiveKey, true);
  auto coming = programme("晚间新闻", std::string(kDay) + "21:00:00", std::string(kDay) + "22:00:00");
  coming->setIsFutrue(true);
  auto pooled = ui::make<ProgramListViewCell>(ui::TableViewCellStyle::Default, ProgramView::kCellIdentifier);
  auto shown = ui::make<ProgramListViewCell>(ui::TableViewCellStyle::Default, ProgramView::kCellIdentifier);
  pooled->configureCellWithCellDatas(coming);
  ASSERT_EQ(pooled->playTypeButton()->titleForState(ui::ControlState::Normal), "提醒");
  shown->configureCellWithCellDatas(coming);
  shown->playDetaiVideo();
  ASSERT_EQ(DataCenter::sharedDataCenter().liveScheduleArray().size(), 1u);

  pooled->configureCellWithCellDatas(coming);
  EXPECT_EQ(pooled->playTypeButton()->titleForState(ui::ControlState::Normal), "已提醒");
  EXPECT_FALSE(pooled->playTypeButton()->isEnabled());
  EXPECT_EQ(pooled->lb_title()->text(), "晚间新闻");
}

TEST_F(ProgramViewTest, TheReminderText) {
  auto cell = ui::make<ProgramListViewCell>(ui::TableViewCellStyle::Default, ProgramView::kCellIdentifier);
  auto p = programme("晚间 新闻", "2026-05-01 21:00:00", std::nullopt);
  p->setLiveId(std::nullopt);
  cell->configureCellWithCellDatas(p);
  EXPECT_EQ(cell->formatLiveScheduleString(),
            "(null)&&1001&&2026-05-01%2021:00:00&&(null)&&%E6%99%9A%E9%97%B4%20%E6%96%B0%E9%97%BB");
  EXPECT_FALSE(cell->isItemInLiveScheduleList());
  DataCenter::sharedDataCenter().addLiveScheduleInfo(cell->formatLiveScheduleString());
  EXPECT_TRUE(cell->isItemInLiveScheduleList());
}

TEST_F(ProgramViewTest, TheDayBar) {
  struct Day {
    const char* title;
    double x;
  };
  const Day days[] = {{"4月30日", 0}, {"今天", 107}, {"5月2日", 214}};
  for (int d = 0; d < 3; ++d) {
    auto b = view->dayButton(d);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->tag(), 8888 + d);
    EXPECT_EQ(zt::textOf(*b), days[d].title);
    EXPECT_EQ(b->frame(), (ui::Rect{days[d].x, 0, 107, 28}));
    EXPECT_EQ(b->titleLabel()->font(), d == 1 ? ui::Font::boldSystem(15) : ui::Font::system(14));
    EXPECT_EQ(b->titleColorForState(ui::ControlState::Normal), d == 1 ? ui::Color::white() : ui::Color::gray());
  }
  EXPECT_EQ(view->slideImage()->frame(), (ui::Rect{107 + 51, 23, 8, 5}));
  EXPECT_EQ(view->scrollView()->contentOffset().x, 320);
  EXPECT_EQ(view->todayTableView()->frame(), (ui::Rect{320, 0, 320, 372}));
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_EQ(view->dateType(), 1);

  show(hourly(18, 22));
  ASSERT_TRUE(zt::tap(view->dayButton(1)));
  EXPECT_TRUE(asked.empty()) << "the selected day asks for nothing";
  EXPECT_EQ(rowCount(), 4);

  ASSERT_TRUE(zt::tap(view->dayButton(2)));
  EXPECT_EQ(asked, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(rowCount(), 0) << "blank until the owner delivers tomorrow";
  EXPECT_EQ(view->currentPage(), 2);
  EXPECT_EQ(view->dateType(), 2);
  EXPECT_EQ(view->scrollView()->contentOffset().x, 640);
  EXPECT_EQ(view->todayTableView()->frame().origin.x, 640);
  const double markerX = (320 / 3.0 - 5) / 2 + 320 * 2 / 3.0;
  EXPECT_EQ(view->slideImage()->frame(), (ui::Rect{markerX, 23, 8, 5}));
  advance(0.25);
  EXPECT_EQ(view->slideImage()->presentation().frame().origin.x, markerX) << "the marker slid there";
  EXPECT_EQ(view->dayButton(2)->titleLabel()->font(), ui::Font::system(15));
  EXPECT_EQ(view->dayButton(2)->titleColorForState(ui::ControlState::Normal), ui::Color::white());
  EXPECT_EQ(view->dayButton(1)->titleLabel()->font(), ui::Font::system(14));
  EXPECT_EQ(view->dayButton(1)->titleColorForState(ui::ControlState::Normal), ui::Color::gray());

  // The owner's date type from code selects as a press does; out of range does nothing.
  view->setDateType(0);
  view->setDateType(3);
  view->setDateType(-1);
  EXPECT_EQ(asked, (std::vector<std::int32_t>{2, 0}));
  EXPECT_EQ(view->scrollView()->contentOffset().x, 0);
}

// On a 320-point view a drag of 161 points turns to the next or the previous day; a shorter
// one stays; dragging on past the last day asks for nothing more.
TEST_F(ProgramViewTest, SwipesTurnTheDay) {
  const auto swipe = [&](double by) {
    // Slowly, so that the finger flicks nothing and the nearest page is where it stops.
    const double from = by > 0 ? 315 : 5;
    zt::drag(view, {from, 200}, {from - by, 200}, 20, 4);
    advance(1);
    settle();
    EXPECT_FALSE(view->scrollView()->isDecelerating());
    EXPECT_DOUBLE_EQ(view->scrollView()->contentOffset().x, view->currentPage() * 320.0) << "it stops on the day";
  };
  swipe(150);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(view->currentPage(), 1);
  swipe(161);
  EXPECT_EQ(asked, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(view->dateType(), 2);
  EXPECT_EQ(view->dayButton(2)->titleColorForState(ui::ControlState::Normal), ui::Color::white());
  swipe(380);  // past the end the content follows at half speed: some 185 points
  EXPECT_EQ(asked, (std::vector<std::int32_t>{2})) << "past the last day";
  swipe(-161);
  EXPECT_EQ(asked, (std::vector<std::int32_t>{2, 1}));
  swipe(-161);
  EXPECT_EQ(asked, (std::vector<std::int32_t>{2, 1, 0}));
  EXPECT_EQ(view->currentPage(), 0);
  EXPECT_EQ(view->todayTableView()->frame().origin.x, 0);
}

// The list at the detail screen's tab frame (320 wide, under the 44-point tab control below
// the 180-point player), filled with live03's day from the stand-in and marked: written to
// ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
TEST_F(ProgramViewTest, Snapshot) {
  fnd::Clock::set(fnd::fromSeconds(1700000000));  // 06:13 in the stand-in's zone
  view->removeFromSuperview();
  const ui::Rect screen = window()->bounds();
  view = ui::make<ProgramView>(ui::Rect{0, 64 + 180 + 44, 320, screen.size.height - 64 - 180 - 44});
  window()->addSubview(view);
  fnd::UserDefaults::standard().setBool(ProgramListViewCell::kNotifyLiveKey, true);
  LivePlayDetailModel model;
  std::shared_ptr<LiveMediaInfo> day;
  model.requestProgramDataWithDateType(
      1, std::string("live03"), [&](const std::shared_ptr<LiveMediaInfo>& d) { day = d; },
      [](const std::optional<ServiceError>&) { ADD_FAILURE() << "the schedule failed"; });
  ASSERT_TRUE(runUntil([&] { return day != nullptr; }, 10));
  ASSERT_EQ(day->liveList().size(), 12u);
  view->setData(day);
  view->scrollToPlayingItem(ticket(0), day->liveList());
  settle();
  EXPECT_EQ(centredRow(), 3);
  // A reminder set on the next programme.
  ASSERT_TRUE(zt::tap(row(4)->playTypeButton()));
  EXPECT_EQ(buttons({2, 3, 4, 5}), (std::vector<std::string>{"回看", "直播", "已提醒", "提醒"}));
  view->todayTableView()->scrollToRowAtIndexPath({0, 3}, ui::TableViewScrollPosition::Middle, false);
  settle();
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-live-snapshots");
  fs::create_directories(folder);
  ASSERT_TRUE(render::snapshotView(*view, 2).writePng(folder / "live-programmes.png"));
}

}  // namespace
