/*
 * Draws one day's programmes as a grid, with time running across and one channel a row, beside a
 * column of channels and under a time axis. Setting the channels reloads the column, clears the
 * old blocks, centres the present moment and builds the first pages of rows; scrolling the column
 * builds further ones. Blocks and marker get their horizontal positions through one shared
 * conversion, so they can be compared. Grid, axis and column keep in step through one scroll
 * callback. Picking a day stores it and calls out for data, which comes back through setData.
 */
#include "src/live/timeline/TBLineView.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/foundation/Clock.hpp"
#include "platform/ui/Image.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/kit/TWPresets.hpp"
#include "src/live/timeline/TBLiveCell.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/support/NSDateAddition.hpp"

namespace {

const ui::Color kLineGround = ui::Color::rgba(0.94, 0.94, 0.94);
constexpr double kDaySeconds = 86400;
// Indexed by weekdayOf, which gives 1 to 7, so entry 0 just holds a place.
constexpr const char* kWeekdays[] = {"", "日", "一", "二", "三", "四", "五", "六"};
// Indexed by day type, like kDayButtonY: 0 yesterday, 1 today, 2 tomorrow.
constexpr const char* kDayTitles[] = {"昨天", "今天", "明天"};
constexpr double kDayButtonY[] = {10, 56, 101};

// Does not check the length itself: the caller has to know that s holds from + count characters.
bool isDigits(const std::string& s, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < from + count; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

int number(const std::string& s, std::size_t from, std::size_t count) {
  return std::atoi(s.substr(from, count).c_str());
}

// The whole seconds of a programme's length; nothing for a text that is not a count.
double lengthOf(const LiveMediaInfo& programme) {
  const std::string text = programme.duration().value_or("");
  char* end = nullptr;
  // Reads the leading count: "1800" and "1800s" both give 1800. A text without one leaves end at
  // the start and gives 0.
  const long long seconds = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || seconds < 0) return 0;
  // The cap of ten days, 864000 seconds, keeps a huge count from producing an equally huge block
  // width.
  return static_cast<double>(std::min<long long>(seconds, 10 * 86400));
}

// The day of the week, 1 for Sunday to 7 for Saturday, whichever day the calendar's weeks
// start on (the list of weekday names starts on Sunday).
unsigned weekdayOf(fnd::TimePoint date) {
  // January and February are counted with the year before, so that a leap day falls at the end of
  // the counted year. The remainder runs from 0 for Sunday to 6 for Saturday; adding 1 gives the
  // index into kWeekdays.
  static constexpr int kMonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int y = static_cast<int>(NSDateAddition::cc_year(date));
  const int m = static_cast<int>(NSDateAddition::cc_month(date));
  const int d = static_cast<int>(NSDateAddition::cc_day(date));
  // A month outside 1 to 12 would index outside the offsets, so it is answered with 1.
  if (m < 1 || m > 12) return 1;
  if (m < 3) y -= 1;
  return static_cast<unsigned>((y + y / 4 - y / 100 + y / 400 + kMonthOffsets[m - 1] + d) % 7) + 1;
}

}  // namespace

// ---- positions

std::string TBLineView::timeBaseLineLable(int slot) {
  // Two slots make an hour, and slots under 20 are hours under 10, which need the leading zero.
  // Slot 19 gives 09:30, slot 20 gives 10:00 and slot 48 gives 24:00.
  char hour[16];
  std::snprintf(hour, sizeof hour, slot < 20 ? "0%d" : "%d", slot / 2);
  return std::string(hour) + ":" + (slot % 2 ? "30" : "00");
}

// Half an hour is one kHalfHourWidth, rounded to a whole point, so 5400 seconds make three widths.
// The negated test sends NaN to 0 together with zero and negative lengths.
unsigned TBLineView::convertTimedurationToFrame(double seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<unsigned>(std::lroundf(static_cast<float>(seconds / 1800 * kHalfHourWidth)));
}

// An absent text gives position 0, while a text of another form gives no position, so that addRow
// can leave the programme out. The date is checked for its form alone and the seconds are dropped:
// 09:30:59 counts as 34200 seconds, which is 19 half hours.
std::optional<float> TBLineView::convertDateToFrame(const std::optional<std::string>& dateTime) {
  if (!dateTime) return 0.0f;
  const std::string& t = *dateTime;
  // yyyy-MM-dd HH:mm:ss
  if (t.size() != 19 || !isDigits(t, 0, 4) || t[4] != '-' || !isDigits(t, 5, 2) || t[7] != '-' ||
      !isDigits(t, 8, 2) || t[10] != ' ' || !isDigits(t, 11, 2) || t[13] != ':' || !isDigits(t, 14, 2) ||
      t[16] != ':' || !isDigits(t, 17, 2))
    return std::nullopt;
  const int hour = number(t, 11, 2), minute = number(t, 14, 2);
  // The digit checks would still let 24:10 or 12:75 through.
  if (hour > 23 || minute > 59) return std::nullopt;
  return static_cast<float>(convertTimedurationToFrame(hour * 3600.0 + minute * 60.0));
}

// Cut to the minute like the programme starts, so the marker and the blocks are measured in the
// same steps.
float TBLineView::presentPosition() {
  const auto now = fnd::Clock::now();
  return static_cast<float>(convertTimedurationToFrame(static_cast<double>(NSDateAddition::cc_hour(now)) * 3600 +
                                                       static_cast<double>(NSDateAddition::cc_minute(now)) * 60));
}

// ---- building

void TBLineView::setUp() {
  TWView::setUp();
  // Set before the parts are built, because setUpDateLabel passes it to updateDateLabel.
  dayType_ = 1;
  setUpTitleView();
  setUpLiveParagramsScrollView();
  setUpDateLabel();
  // The rows that fit under title and axis, rounded to the nearest whole number: 6.4 gives 6 and
  // 6.6 gives 7. Later this count is a divisor, so it must not be 0.
  const double rows = std::lrintf(static_cast<float>((bounds().size.height - kTitleHeight - kAxisHeight) / kRowHeight));
  // A view too short for one row still builds one a page.
  pageItems_ = static_cast<unsigned>(std::max(1.0, rows));
}

void TBLineView::setUpTitleView() {
  const double w = bounds().size.width;
  auto ground = ui::make<ui::ImageView>(ui::Image::named("tittle.png"));
  ground->setFrame({0, 0, w, kTitleHeight});
  addSubview(ground);
  lb_title_ = ui::make<ui::Label>(ui::Rect{20, 10, w - 40, 24});
  lb_title_->setFont(ui::Font::system(18));
  lb_title_->setTextAlignment(ui::TextAlignment::Center);
  lb_title_->setBackgroundColor(ui::Color::rgba(0.89, 0.89, 0.89));
  lb_title_->setTextColor(ui::Color::rgba(0.333, 0.333, 0.333));
  lb_title_->shadowColor = ui::Color::white();
  lb_title_->shadowOffset = {1, 1};
  addSubview(lb_title_);
  setBackgroundColor(kLineGround);
  auto backButton = ui::make<TWButton>(ui::Rect{5, 7.5, 52, 29});
  backButton->setBackgroundImage(ui::Image::named("back.png"));
  backButton->setTitle("  返回");
  backButton->titleLabel()->setFont(ui::Font::boldSystem(14));
  backButton->setTitleColor(ui::Color::rgba(0.2, 0.2, 0.2));
  backButton->titleLabel()->shadowColor = ui::Color::white();
  backButton->titleLabel()->shadowOffset = {1, 1};
  backButton->setBackgroundColor(ui::Color::clear());
  // The button is a subview of this view, so a strong capture in its action would make the view
  // keep itself alive.
  std::weak_ptr<TBLineView> weak = std::static_pointer_cast<TBLineView>(shared_from_this());
  backButton->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->back();
  });
  addSubview(backButton);
}

void TBLineView::setUpLiveParagramsScrollView() {
  const double w = bounds().size.width, h = bounds().size.height;
  auto self = std::static_pointer_cast<TBLineView>(shared_from_this());
  sv_list_ = ui::make<ui::ScrollView>(ui::Rect{kColumnWidth, 80, w - kColumnWidth, h - 60});
  sv_list_->showsHorizontalScrollIndicator = false;
  sv_list_->showsVerticalScrollIndicator = false;
  sv_list_->directionalLockEnabled = true;
  sv_list_->bounces = false;
  sv_list_->pagingEnabled = false;
  sv_list_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self));
  sv_list_->setOpaque(true);
  sv_list_->setClipsToBounds(true);
  sv_list_->setBackgroundColor(kLineGround);
  addSubview(sv_list_);

  // The order of adding decides what covers what. The axis comes after the grid, so its marker
  // shows over the rows; the channel column comes after both, so the marker slides beneath it.
  setupLiveLineScrollView();

  tv_param_ = ui::make<ui::TableView>(ui::Rect{0, 80, kColumnWidth, h - 60}, ui::TableViewStyle::Plain);
  tv_param_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tv_param_->setBackgroundColor(kLineGround);
  tv_param_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  tv_param_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  addSubview(tv_param_);
  // Stays hidden until the first data arrives; refreshLivePragramsScrollView then shows it for
  // today alone.
  iv_liveLine_->setHidden(true);
}

void TBLineView::setupLiveLineScrollView() {
  const double w = bounds().size.width;
  sv_line_ = ui::make<ui::ScrollView>(ui::Rect{kColumnWidth, kTitleHeight, w - kColumnWidth, kAxisHeight});
  sv_line_->showsHorizontalScrollIndicator = false;
  sv_line_->showsVerticalScrollIndicator = false;
  sv_line_->pagingEnabled = false;
  const ui::Color axis = ui::Color::patternImage(ui::Image::named(kAxisPattern));
  sv_line_->setBackgroundColor(axis);
  double x = 0;
  // Runs to kSlots inclusive, since the end of the day has a label of its own. The mark pictures
  // stop one slot earlier.
  for (int i = 0; i <= kSlots; ++i) {
    if (i < kSlots) {
      auto mark = ui::make<ui::ImageView>(ui::Image::named("mark.png"));
      mark->setFrame({kHalfHourWidth * i, 10, 92, 22});
      sv_line_->addSubview(mark);
    }
    auto label = ui::make<ui::Label>(ui::Rect{5 + x, 5, 40, 15});
    label->setText(timeBaseLineLable(i));
    label->setFont(ui::Font::system(12));
    label->setTextColor(ui::Color::white());
    label->setBackgroundColor(axis);
    label->setOpaque(true);
    sv_line_->addSubview(label);
    // The last mark ends the day a little short of a full step, so that 24:00 still shows.
    x += i + 1 < kSlots ? kHalfHourWidth : 65;
  }
  livePosition_ = presentPosition();
  iv_liveLine_ = ui::make<ui::ImageView>(ui::Image::named("live.png"));
  sv_line_->addSubview(iv_liveLine_);
  placeMarker();
  // The marker reaches down over the grid.
  sv_line_->setClipsToBounds(false);
  sv_line_->setContentSize({kContentWidth, kAxisHeight});
  // The starting offset is set before the delegate, so it is not handled as a scroll.
  sv_line_->setContentOffset({centredOffset(), 0});
  sv_line_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(std::static_pointer_cast<TBLineView>(shared_from_this())));
  addSubview(sv_line_);
}

// The present moment in the middle of the axis, as far as the day reaches.
double TBLineView::centredOffset() const {
  // With an axis 256 wide and the marker at 100, centring would ask for 100 - 128 = -28, which is
  // clamped to 0. The inner max keeps the upper bound from falling below the lower one, as
  // std::clamp requires.
  const double width = sv_line_->bounds().size.width;
  return std::clamp(livePosition_ - width / 2, 0.0, std::max(0.0, kContentWidth - width));
}

void TBLineView::placeMarker() {
  // The picture is 28 wide, so starting 14 to the left puts its middle on the present moment.
  iv_liveLine_->setFrame({livePosition_ - 14.0, 1, 28, bounds().size.height - 24});
}

void TBLineView::setUpDateLabel() {
  dateButton_ = ui::make<TWButton>(ui::Rect{0, kTitleHeight, kColumnWidth, kAxisHeight});
  dateButton_->setBackgroundColor(ui::Color::clear());
  dateButton_->setBackgroundImage(ui::Image::named("time.png"));
  std::weak_ptr<TBLineView> weak = std::static_pointer_cast<TBLineView>(shared_from_this());
  dateButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->selectDate();
  });
  lb_my_ = ui::make<ui::Label>(ui::Rect{0, 0, 59, 18});
  lb_Week_ = ui::make<ui::Label>(ui::Rect{0, 18, 59, 18});
  for (const auto& label : {lb_my_, lb_Week_}) {
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(ui::Font::system(12));
    dateButton_->addSubview(label);
  }
  const ui::Size b = dateButton_->bounds().size;
  iv_pullDown_ = ui::make<ui::ImageView>(ui::Image::named("pull_downhei.png"));
  iv_pullDown_->setFrame({b.width - 10, (b.height - 8) / 2, 8, 5});
  dateButton_->addSubview(iv_pullDown_);
  addSubview(dateButton_);
  // Called last because it writes into the two labels made above.
  updateDateLabel(dayType_);
}

// ---- data

void TBLineView::setData(const std::any& data) {
  // Data of another type is ignored and the shown channels stay as they are.
  if (const auto* list = std::any_cast<ChannelList>(&data)) setData(*list);
}

void TBLineView::setData(ChannelList channels) {
  // The list is replaced before either side is redrawn, since both the column and the grid read it
  // by row number.
  liveList_ = std::move(channels);
  tv_param_->reloadData();
  refreshLivePragramsScrollView();
}

// The text passed in is not used; the heading shown is kTitle.
void TBLineView::setTitle(const std::string&) { lb_title_->setText(kTitle); }

void TBLineView::refreshLivePragramsScrollView() {
  // Restarts together with the blocks, so that building begins at row 0 again.
  currentPages_ = 0;
  // Walks a copy, because removing a view changes the list of subviews. The cast picks out the
  // programme blocks and leaves other subviews alone.
  for (const auto& v : std::vector<ui::ViewRef>(sv_list_->subviews()))
    if (std::dynamic_pointer_cast<tblineSubCell>(v)) v->removeFromSuperview();
  // The clock is read again on each load, because addRow sorts today's programmes by this
  // position.
  livePosition_ = presentPosition();
  placeMarker();
  sv_list_->setContentSize({kContentWidth, static_cast<double>(liveList_.size()) * kRowHeight});
  const double x = centredOffset();
  // Moved from code: not a drag to put back.
  beginpoint_ = {x, 0};
  sv_line_->setContentOffset({x, 0});
  sv_list_->setContentOffset({x, 0});
  tv_param_->setContentOffset({tv_param_->contentOffset().x, 0});
  iv_liveLine_->setHidden(dayType_ != 1);
  // Builds two pages, so that there are rows ready below the first when scrolling starts.
  loadMoreRowsOfParamScrollView(2);
}

// pages is the total wanted, not the number to add. With 20 channels and 6 a page, 2 builds rows 0
// to 11 and 3 adds rows 12 to 17; for 4, 20 / 6 = 3.3 is not above 4, so the remaining rows are
// built.
void TBLineView::loadMoreRowsOfParamScrollView(unsigned pages) {
  const std::size_t n = liveList_.size();
  const float perPage = std::floor(static_cast<float>(pageItems_));
  // Near the end the rest is built at once.
  if (static_cast<float>(n) / perPage <= static_cast<float>(pages)) pages = static_cast<unsigned>(n);
  shouldLoading_ = false;
  for (std::size_t r = static_cast<std::size_t>(currentPages_) * pageItems_;
       r < static_cast<std::size_t>(pages) * pageItems_ && r < n; ++r)
    addRow(r);
  // Once the rest has been built this holds the channel count, so the next start row lies at or
  // past the end and no row is built twice.
  currentPages_ = pages;
  ZEVOAlertView::hideAllHudViewInview(shared_from_this(), true);
  shouldLoading_ = true;
}

void TBLineView::addRow(std::size_t row) {
  const auto& channel = liveList_[row];
  // A null channel leaves its row empty. The rows below keep their height, since y comes from the
  // row number, and stay level with the column.
  if (!channel) return;
  const auto& programmes = channel->liveList();
  const double y = static_cast<double>(row) * kRowHeight;
  // The programmes that have a place: a start of the form the service writes.
  std::vector<std::pair<std::size_t, float>> placed;
  for (std::size_t j = 0; j < programmes.size(); ++j)
    if (programmes[j] && programmes[j]->startTime())
      if (auto x = convertDateToFrame(programmes[j]->startTime())) placed.emplace_back(j, *x);
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const auto& programme = programmes[placed[k].first];
    double x = placed[k].second;
    const double length = convertTimedurationToFrame(lengthOf(*programme));
    // Taken from the programme's own start and length, before either is stretched, so the choice
    // of type below still knows when it finishes.
    const double end = x + length;
    double w = length;
    if (end > kContentWidth) w = kDayWidth - x;
    // The first block starts at the left edge, the last reaches the end of the day.
    if (k == 0 && x != 0) {
      // A first programme from 00:30 to 01:30 starts one half-hour width in and ends at three; its
      // block is drawn from 0, three widths wide.
      x = 0;
      w = end;
    }
    if (k + 1 == placed.size()) w = kDayWidth - x;
    std::int32_t type;
    // Yesterday and tomorrow are settled by the day alone; today is compared with the marker. With
    // the marker at 500, a block from 400 to 700 is live, one from 200 to 400 is past and one from
    // 600 on is future.
    if (dayType_ == 0)
      type = tblineSubCell::kPast;
    else if (dayType_ == 2)
      type = tblineSubCell::kFuture;
    else if (x > livePosition_)
      type = tblineSubCell::kFuture;
    else if (x < livePosition_ && end > livePosition_)
      type = tblineSubCell::kLive;
    else
      type = tblineSubCell::kPast;
    // A programme placed beyond the end of the day would come out with a negative width, so the
    // width stops at 0.
    auto block = ui::make<tblineSubCell>(ui::Rect{x, y, std::max(0.0, w), kRowHeight}, type);
    // Handed over while the block is built, so selectTBCell has to be set before the rows are
    // loaded.
    if (selectTBCell) block->slectTBCell = selectTBCell;
    block->configureCellViewWithData(programme);
    // The distance from the block's left edge to the marker, in points rather than seconds.
    if (type == tblineSubCell::kLive) block->setLiveduration(static_cast<unsigned>(livePosition_ - x));
    block->location()->tw_section = static_cast<std::uint32_t>(row);
    // The index in the channel's own list. It differs from k when programmes without a usable
    // start were left out before it.
    block->location()->tw_index = static_cast<std::uint32_t>(placed[k].first);
    sv_list_->addSubview(block);
  }
}

// ---- the channel column

int TBLineView::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(liveList_.size()); }

std::shared_ptr<ui::TableViewCell> TBLineView::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<TBLiveCell>(table.dequeueReusableCellWithIdentifier(TBLiveCell::kIdentifier));
  if (!cell) cell = ui::make<TBLiveCell>(ui::TableViewCellStyle::Default, TBLiveCell::kIdentifier);
  // The bounds check covers a row asked for after the list has become shorter.
  if (path.row >= 0 && static_cast<std::size_t>(path.row) < liveList_.size())
    cell->configureCellWithCellDatas(liveList_[static_cast<std::size_t>(path.row)]);
  // Set on each pass, because a reused cell may come from a row of the other shade.
  const bool odd = path.row % 2;
  cell->contentView()->layer().contents = ui::Image::named(odd ? "list_deep.png" : "list_shallow.png");
  cell->setSelectedBackgroundView(
      ui::make<ui::ImageView>(ui::Image::named(odd ? "list_deep_pressed.png" : "list_shallow_pressed.png")));
  return cell;
}

double TBLineView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

void TBLineView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || static_cast<std::size_t>(path.row) >= liveList_.size()) return;
  // Tapping a channel reports the channel itself with the live type, through the same callback
  // that the blocks use.
  if (selectTBCell) selectTBCell(liveList_[static_cast<std::size_t>(path.row)], tblineSubCell::kLive);
}

// ---- scrolling together

void TBLineView::scrollViewWillBeginDragging(ui::ScrollView& view) {
  // Keeps the offset at which the drag starts; scrollViewDidScroll measures both axes from it.
  if (&view == sv_list_.get()) beginpoint_ = sv_list_->contentOffset();
}

void TBLineView::scrollViewDidScroll(ui::ScrollView& view) {
  // The delegates are attached while the three views are still being built one after another, so a
  // call may come before they exist.
  if (!sv_list_ || !sv_line_ || !tv_param_) return;
  finishoffset_ = sv_list_->contentOffset();
  const ui::Point grid = finishoffset_;
  if (&view == sv_list_.get()) {
    // A finger on the grid moves it along one axis only. The others only follow it: a grid
    // moved by the axis or the column is not a drag to put back.
    const bool byFinger = sv_list_->isDragging() || sv_list_->isDecelerating();
    // Measured from the start of the drag. From (100, 40), a move to (110, 45) is put back to
    // (100, 40), while a move to (110, 40) stands and takes the axis along to 110.
    const bool xMoved = grid.x != beginpoint_.x, yMoved = grid.y != beginpoint_.y;
    if (byFinger && xMoved && yMoved) {
      sv_list_->setContentOffset(beginpoint_);
      return;
    }
    // The comparisons here and below stop the views from moving each other in an endless round.
    if (sv_line_->contentOffset().x != grid.x) sv_line_->setContentOffset({grid.x, 0});
    if (tv_param_->contentOffset().y != grid.y) tv_param_->setContentOffset({0, grid.y});
  } else if (&view == sv_line_.get()) {
    // The axis passes on its horizontal offset alone; the grid keeps its own height.
    sv_list_->setContentOffset({sv_line_->contentOffset().x, grid.y});
  } else if (&view == tv_param_.get()) {
    const double y = tv_param_->contentOffset().y;
    sv_list_->setContentOffset({grid.x, y});
    // One page ahead, from two rows before the end of what is built.
    const double built = (static_cast<double>(currentPages_) - 1) * kRowHeight * pageItems_;
    // With 6 rows a page and 2 pages built, built is 6 rows high, so the third page is made once
    // the column has scrolled 4 rows.
    if (built <= y + 2 * kRowHeight) loadMoreRowsOfParamScrollView(currentPages_ + 1);
  }
}

// ---- the day picker

std::shared_ptr<ui::Button> TBLineView::dayButton(int dayType) const {
  // The panel is made on the first tap of the date button; until then there are no day buttons to
  // find.
  if (!iv_selectDate_) return nullptr;
  return std::dynamic_pointer_cast<ui::Button>(iv_selectDate_->viewWithTag(kFirstDayButton + dayType));
}

void TBLineView::selectDate() {
  if (iv_selectDate_)
    iv_selectDate_->setHidden(!iv_selectDate_->isHidden());
  else
    setUpSelectDateView();
}

// Builds the panel once, open and with the current day marked; later taps on the date button show
// or hide it.
void TBLineView::setUpSelectDateView() {
  iv_selectDate_ = ui::make<ui::ImageView>(ui::Image::named("pull_down_panel.png"));
  iv_selectDate_->setFrame({0, 80, kColumnWidth, 147});
  // Image views take no touches by default, and the day buttons inside would get none either.
  iv_selectDate_->setUserInteractionEnabled(true);
  std::weak_ptr<TBLineView> weak = std::static_pointer_cast<TBLineView>(shared_from_this());
  for (int day = 0; day < 3; ++day) {
    auto button = ui::make<ui::Button>(ui::Rect{5, kDayButtonY[day], 59, 36});
    button->setTitle(kDayTitles[day]);
    button->titleLabel()->setFont(ui::Font::system(14));
    button->setTitleColor(ui::Color::rgba(0.945, 0.945, 0.945));
    button->setBackgroundColor(ui::Color::clear());
    button->setTag(kFirstDayButton + day);
    // Pressing moves the highlight at once, while the day changes when the finger is lifted inside
    // the button.
    button->addTarget(ui::ControlEvent::TouchDown, [weak](ui::Control& c) {
      if (auto self = weak.lock()) self->fixBackgroudImage(static_cast<ui::Button&>(c));
    });
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& c) {
      if (auto self = weak.lock()) self->didSelectDateButton(static_cast<ui::Button&>(c));
    });
    if (day == dayType_) button->setBackgroundImage(ui::Image::named(kChosenDay));
    iv_selectDate_->addSubview(button);
  }
  addSubview(iv_selectDate_);
}

void TBLineView::fixBackgroudImage(ui::Button& button) {
  // Clears both the image and the colour of each button, since a day can be marked by either, and
  // then marks the pressed one.
  for (int day = 0; day < 3; ++day)
    if (auto b = dayButton(day)) {
      b->setBackgroundImage(nullptr);
      b->setBackgroundColor(ui::Color::clear());
    }
  button.setBackgroundColor(ui::Color::patternImage(ui::Image::named(kChosenDay)));
}

void TBLineView::didSelectDateButton(ui::Button& button) {
  button.setBackgroundImage(ui::Image::named(kChosenDay));
  // The tag less its base is the day type, 0 to 2.
  updateTBLineViewByTag(button.tag() - kFirstDayButton);
}

void TBLineView::updateTBLineViewByTag(int dayType) {
  // Picking the day already shown closes the panel without a new request.
  if (dayType == dayType_) {
    if (iv_selectDate_) iv_selectDate_->setHidden(true);
    return;
  }
  // Stores the new day as well as the label. This has to come before selectDateBlock, whose
  // receiver reads dayType() to know what to load.
  updateDateLabel(dayType);
  if (iv_selectDate_) iv_selectDate_->setHidden(true);
  iv_pullDown_->setHidden(true);
  if (selectDateBlock) selectDateBlock();
}

void TBLineView::updateDateLabel(int dayType) {
  auto date = fnd::Clock::now();
  const auto day = std::chrono::seconds(static_cast<long long>(kDaySeconds));
  // The day is stored in the branches, so a value outside 0 to 2 leaves dayType_ alone and labels
  // the present date.
  if (dayType == 0) {
    dayType_ = 0;
    date -= day;
  } else if (dayType == 1) {
    dayType_ = 1;
  } else if (dayType == 2) {
    dayType_ = 2;
    date += day;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%d月%d日", static_cast<int>(NSDateAddition::cc_month(date)),
                static_cast<int>(NSDateAddition::cc_day(date)));
  lb_my_->setText(text);
  // The weekday is worked out from the shifted date, so it agrees with the month and day above.
  lb_Week_->setText(std::string("星期") + kWeekdays[weekdayOf(date)]);
}

void TBLineView::back() {
  // The receiver may already reset the view through reUpdateView; running it again below gives the
  // same result.
  if (backBlock) backBlock();
  reUpdateView();
}

void TBLineView::reUpdateView() {
  for (const auto& v : std::vector<ui::ViewRef>(sv_list_->subviews()))
    if (std::dynamic_pointer_cast<tblineSubCell>(v)) v->removeFromSuperview();
  // Goes back to today without calling selectDateBlock, so nothing is loaded here; showTBLine
  // loads the day on the next opening.
  dayType_ = 1;
  updateDateLabel(1);
  iv_pullDown_->setHidden(true);
  // If the picker was never opened there are no buttons to reset, and setUpSelectDateView will
  // mark today from dayType_.
  if (!iv_selectDate_) return;
  for (int day = 0; day < 3; ++day)
    if (auto b = dayButton(day)) {
      b->setBackgroundImage(nullptr);
      b->setBackgroundColor(ui::Color::clear());
    }
  if (auto today = dayButton(1)) today->setBackgroundImage(ui::Image::named(kChosenDay));
}
