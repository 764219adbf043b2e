/*
 * Shows three days of programmes as a bar of day buttons above a paging area. One table serves all
 * three days: it is moved to the chosen page, emptied, and filled again when the owner calls
 * setData. A tap and a swipe both update currentPage_ and then run selectDay, which asks the owner
 * for the day through scrollToSelectDate. The marks set by scrollToPlayingItem are what the rows
 * read to dress their buttons.
 */
#include "src/live/ProgramView.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"
#include "platform/foundation/LocalizedStrings.hpp"
#include "platform/ui/Image.hpp"
#include "src/live/ProgramListViewCell.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/VCAirPortTicket.hpp"

namespace {

constexpr double kProgramDaySeconds = 86400;
constexpr double kProgramMarkerY = 23;
constexpr double kProgramMarkerWidth = 8;
constexpr double kProgramMarkerHeight = 5;
constexpr double kProgramMarkerSlide = 0.2;
constexpr std::int32_t kProgramDays = 3;

ui::Color programBackgroundGrey() { return ui::Color::fromWhite(0.94); }
ui::Color programDayBarGrey() { return ui::Color::fromWhite(0.24); }

// "5月1日" for the moment in the device's zone.
std::string programMonthDay(fnd::TimePoint t) {
  const auto c = fnd::DateFormat::components(t);
  // A long date such as "12月31日" takes 10 bytes in UTF-8 plus the terminator, so it fits.
  char text[32];
  std::snprintf(text, sizeof text, ProgramView::kDayFormat, c.month, c.day);
  return text;
}

void styleProgramDayButton(ui::Button& button, const ui::Font& font, const ui::Color& color) {
  button.titleLabel()->setFont(font);
  button.setTitleColor(color);
}

}  // namespace

// The paging area must exist before the table, which takes its position from scrollView_ and is
// added to it.
void ProgramView::setUp() {
  TWView::setUp();
  setBackgroundColor(programBackgroundGrey());
  setUpDayBar();
  setUpPagingArea();
  setUpTable();
}

void ProgramView::setUpDayBar() {
  // Rounded to whole points: a view 320 wide gives buttons of 107, starting at 0, 107 and 214.
  const double width = std::round(bounds().size.width / kProgramDays);
  const auto now = fnd::Clock::now();
  const auto day = std::chrono::duration_cast<fnd::TimePoint::duration>(fnd::Seconds(kProgramDaySeconds));
  const std::string titles[kProgramDays] = {programMonthDay(now - day), fnd::localizedString(kTodayKey), programMonthDay(now + day)};
  std::weak_ptr<ProgramView> weak = std::static_pointer_cast<ProgramView>(shared_from_this());
  for (std::int32_t d = 0; d < kProgramDays; ++d) {
    auto button = ui::make<ui::Button>(ui::Rect{d * width, 0, width, kDayBarHeight});
    button->showsTouchWhenHighlighted = true;
    button->setBackgroundColor(programDayBarGrey());
    // The tag carries the day: dayButton finds the button by it and scrollToDate subtracts
    // kFirstDayTag to get the day back.
    button->setTag(kFirstDayTag + d);
    button->setTitle(titles[d]);
    if (d == 1)
      styleProgramDayButton(*button, ui::Font::boldSystem(15), ui::Color::white());
    else
      styleProgramDayButton(*button, ui::Font::system(14), ui::Color::gray());
    // The view holds the button as a subview, so a strong capture here would keep both alive for
    // good.
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
      if (auto view = weak.lock()) view->scrollToDate(static_cast<ui::Button&>(control));
    });
    addSubview(button);
  }
  // Found by tag among the subviews, so this works only after the loop has added the buttons.
  const ui::Rect today = dayButton(1)->frame();
  slideImage_ = ui::make<TWImageView>(
      ui::Rect{today.origin.x + (today.size.width - 5) / 2, kProgramMarkerY, kProgramMarkerWidth, kProgramMarkerHeight});
  slideImage_->setImage(ui::Image::named(kMarkerImage));
  slideImage_->setContentMode(ui::ContentMode::ScaleToFill);
  addSubview(slideImage_);
}

void ProgramView::setUpPagingArea() {
  const ui::Size size = bounds().size;
  scrollView_ = ui::make<ui::ScrollView>(ui::Rect{0, kDayBarHeight, size.width, size.height - kDayBarHeight});
  scrollView_->setBackgroundColor(ui::Color::white());
  scrollView_->pagingEnabled = true;
  scrollView_->setClipsToBounds(false);
  scrollView_->showsHorizontalScrollIndicator = false;
  scrollView_->showsVerticalScrollIndicator = false;
  scrollView_->scrollsToTop = false;
  const ui::Size page = scrollView_->bounds().size;
  scrollView_->setContentSize({page.width * kProgramDays, page.height});
  // Opens on the middle page, today. The offset is set before the delegate, so this first move
  // does not reach scrollViewDidScroll.
  scrollView_->setContentOffset({page.width, 0});
  scrollView_->setDelegate(std::static_pointer_cast<ProgramView>(shared_from_this()));
  addSubview(scrollView_);
}

void ProgramView::setUpTable() {
  const ui::Size size = bounds().size;
  // Placed one page to the right, under the offset chosen for today; selectDay moves it when the
  // day changes.
  todayTableView_ = ui::make<ui::TableView>(
      ui::Rect{scrollView_->bounds().size.width, 0, size.width, size.height - kDayBarHeight}, ui::TableViewStyle::Plain);
  todayTableView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  todayTableView_->setBackgroundColor(programBackgroundGrey());
  todayTableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  std::weak_ptr<ProgramView> weak = std::static_pointer_cast<ProgramView>(shared_from_this());
  // The view owns the data source, hence the weak capture. The button block is copied when a row
  // is configured, so one assigned later reaches a row only at its next configuration.
  tableDataSource_ = std::make_shared<liveViewDataSource>(
      kCellIdentifier, TableDataSource::cellClassOf<ProgramListViewCell>(),
      [weak](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item) {
        auto row = std::dynamic_pointer_cast<ProgramListViewCell>(cell);
        if (!row) return;
        row->configureCellWithCellDatas(item);
        row->selectionStyle = ui::TableViewCellSelectionStyle::None;
        auto view = weak.lock();
        if (view && view->clickPlayTypeButton) row->clickPlayTypeButton = view->clickPlayTypeButton;
      });
  tableDelegate_ = std::make_shared<TableDelegate>();
  tableDelegate_->cellHeight = [](const ui::IndexPath&) { return static_cast<float>(kRowHeight); };
  todayTableView_->setDataSource(tableDataSource_);
  todayTableView_->setDelegate(tableDelegate_);
  scrollView_->addSubview(todayTableView_);
}

// Null for a day outside 0 to 2, or when no button carries the tag.
std::shared_ptr<ui::Button> ProgramView::dayButton(std::int32_t dateType) const {
  if (dateType < 0 || dateType >= kProgramDays) return nullptr;
  return std::dynamic_pointer_cast<ui::Button>(const_cast<ProgramView*>(this)->viewWithTag(kFirstDayTag + dateType));
}

// Expects a LiveMediaInfo whose liveList holds the day's programmes. Another type, a null pointer
// or an empty list leaves the table as it is.
void ProgramView::setData(const std::any& data) {
  const auto* container = std::any_cast<std::shared_ptr<LiveMediaInfo>>(&data);
  if (!container || !*container || (*container)->liveList().empty()) return;
  std::vector<std::any> rows;
  for (const auto& programme : (*container)->liveList()) rows.emplace_back(programme);
  // The data source and the delegate each hold their own copy of the rows; both must change
  // together, before the reload.
  tableDataSource_->tableItems = rows;
  tableDelegate_->tableItems = std::move(rows);
  todayTableView_->reloadData();
}

// Marks each programme against the device clock, then brings one row to the middle without
// animation. The list should be the one the table shows, since its index is used as the row
// number.
void ProgramView::scrollToPlayingItem(const VCAirPortTicket& ticket,
                                      const std::vector<std::shared_ptr<LiveMediaInfo>>& list) {
  const auto now = fnd::Clock::now();
  int target = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& programme = list[i];
    if (!programme) continue;
    // Old marks are cleared first, so a programme that was on air at the last call does not keep
    // that mark beside a new one.
    programme->setIsRecord(false);
    programme->setIsPlay(false);
    programme->setIsFutrue(false);
    const auto start = fnd::DateFormat::parse(programme->startTime().value_or(""), kTimePattern);
    const auto end = fnd::DateFormat::parse(programme->endTime().value_or(""), kTimePattern);
    // A programme that cannot be placed in time is neither over, on air nor to come.
    if (!start || !end) continue;
    if (now > *end) {
      programme->setIsRecord(true);
    } else if (now < *start) {
      programme->setIsFutrue(true);
    } else {
      // Both ends count as on air. When one programme ends at 20:00 and the next starts then, at
      // exactly 20:00 both are marked, and the later one gives the title and the target row.
      programme->setIsPlay(true);
      currentLiveTitle_ = programme->title();
      // With another playtype, or with nothing on air, the target stays at the first row.
      if (ticket.playtype() == 0) target = static_cast<int>(i);
    }
  }
  // An empty list has no row 0 to scroll to.
  if (list.empty()) return;
  todayTableView_->scrollToRowAtIndexPath({0, target}, ui::TableViewScrollPosition::Middle, false);
}

void ProgramView::setDateType(std::int32_t dateType) {
  if (dateType == currentPage_ || dateType < 0 || dateType >= kProgramDays) return;
  // Set before the offset moves: a scroll reported for that move then finds the content exactly at
  // currentPage_, a distance of 0, and does not select the day again.
  currentPage_ = dateType;
  selectDay(dateType);
  scrollView_->setContentOffset({dateType * bounds().size.width, 0}, false);
}

void ProgramView::scrollToDate(ui::Button& button) {
  setDateType(button.tag() - kFirstDayTag);
}

// Follows a swipe by comparing the offset with the resting place of currentPage_. With a width of
// 320, page 1 rests at 320; at 481 the content is 161 past it, so page 2 is selected, and the
// second check then sees 481 - 640 = -159 and changes nothing.
void ProgramView::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double x = scrollView.contentOffset().x;
  const double w = bounds().size.width;
  // The page changes once the content moved more than 160 points past it; at either end the
  // page stays, and so does the day (a bounce past the end asks the owner for nothing).
  if (x - currentPage_ * w > kSwipeDistance && currentPage_ < kProgramDays - 1) {
    ++currentPage_;
    selectDay(currentPage_);
  }
  if (x - currentPage_ * w < -kSwipeDistance && currentPage_ > 0) {
    --currentPage_;
    selectDay(currentPage_);
  }
}

// Callers update currentPage_ first, because the table is placed by it while the buttons and the
// marker use the argument.
void ProgramView::selectDay(std::int32_t page) {
  dateType_ = page;
  for (std::int32_t day = 0; day < kProgramDays; ++day)
    if (auto button = dayButton(day)) styleProgramDayButton(*button, ui::Font::system(14), ui::Color::gray());
  if (auto chosen = dayButton(page)) styleProgramDayButton(*chosen, ui::Font::system(15), ui::Color::white());

  const double width = bounds().size.width;
  ui::View::animate(kProgramMarkerSlide, [&] {
    // Centres on the page's third of the width: for 320 and page 2, about 50.8 + 213.3 = 264.2.
    slideImage_->setFrame({(width / kProgramDays - 5) / 2 + width * page / kProgramDays, kProgramMarkerY, kProgramMarkerWidth, kProgramMarkerHeight});
  });

  todayTableView_->setFrame({scrollView_->bounds().size.width * currentPage_, 0, width,
                             bounds().size.height - kDayBarHeight});
  // Empties the table so that the previous day's programmes do not stand under the new day while
  // its own are awaited.
  tableDataSource_->tableItems.clear();
  tableDelegate_->tableItems.clear();
  todayTableView_->reloadData();

  // Comes last, so an owner that answers at once through setData does not have its rows cleared
  // again.
  if (scrollToSelectDate) scrollToSelectDate([] {}, dateType_);
}
