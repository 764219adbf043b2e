/*
 * Runs a timed tapping game from a programme's start and end times. setCurrentMediaInfo resets the
 * round, CalTime turns the two times into a state and a number of seconds, and displayView sets
 * the button from that state. The countdown is separate: startCountDown must be called, and each
 * tick of CountDown then writes the digits and lowers timeOffset_ until it runs out. Taps add to
 * clickNum_, which the closing alert reports before it opens the ranking. getActivityData supplies
 * the server clock's lead, which later CalTime calls use.
 */
#include "src/live/DianZanView.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"
#include "platform/ui/AlertView.hpp"
#include "src/live/DianZanPaiHangView.hpp"
#include "src/live/LiveActivityInfo.hpp"
#include "src/live/LivePlayDetailModel.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/support/BPDateFormatter.hpp"
#include "src/support/ZEVO_Log.hpp"

namespace {

constexpr double kDigitWidth = 36;
constexpr double kDigitHeight = 48;
constexpr double kColonWidth = 16;
constexpr double kLikeSize = 72;

// Seconds from the server's present until the given time, negative once it has passed. A time 60
// seconds ahead of the device clock with a lead of 10 gives 50. With a lead of 0 and the server's
// own time as text, the result is the lead itself. Missing, empty or unreadable text gives no
// value.
std::optional<double> secondsFromNow(const std::optional<std::string>& text, double serverLead) {
  if (!text || text->empty()) return std::nullopt;
  const auto moment = BPDateFormatter::dateFromString(*text, 0);
  if (!moment) return std::nullopt;
  return fnd::toSeconds(*moment) - (fnd::Clock::nowSeconds() + serverLead);
}

}  // namespace

std::shared_ptr<DianZanView> DianZanView::getViewFromNid(const ui::Rect& frame) {
  return ui::make<DianZanView>(ui::Rect{0, frame.y(), frame.width(), frame.height()});
}

DianZanView::~DianZanView() {
  // The timer repeats, so it is stopped here rather than left to fire for a view that is gone.
  if (countTimer_) countTimer_->invalidate();
}

std::shared_ptr<ui::Button> DianZanView::makeDigit() {
  auto digit = std::make_shared<ui::Button>();
  digit->setTitle("0");
  digit->setTitleColor(ui::Color::white());
  digit->titleLabel()->setFont(ui::Font::boldSystem(28));
  digit->setBackgroundColor(ui::Color::rgba(0.2, 0.2, 0.2, 1));
  digit->layer().cornerRadius = 4;
  // The digits are buttons used only for display, so they must not take touches.
  digit->setUserInteractionEnabled(false);
  addSubview(digit);
  return digit;
}

void DianZanView::setUp() {
  ui::View::setUp();
  setBackgroundColor(ui::Color::white());
  btn_min_s_ = makeDigit();
  btn_min_g_ = makeDigit();
  colon_ = std::make_shared<ui::Label>();
  colon_->setText(":");
  colon_->setFont(ui::Font::boldSystem(28));
  colon_->setTextAlignment(ui::TextAlignment::Center);
  addSubview(colon_);
  btn_sec_s_ = makeDigit();
  btn_sec_g_ = makeDigit();
  btnZan_ = std::make_shared<ui::Button>();
  btnZan_->setTitle(kLikeTitle);
  btnZan_->setTitleColor(ui::Color::white());
  btnZan_->setTitleColor(ui::Color::fromWhite(0.9), ui::ControlState::Disabled);
  btnZan_->titleLabel()->setFont(ui::Font::boldSystem(26));
  btnZan_->setBackgroundColor(ui::Color::rgba(0.922, 0.027, 0.282, 1));
  btnZan_->layer().cornerRadius = kLikeSize / 2;
  // This view owns the button and the button owns the block, so a strong reference here would keep
  // both alive for good.
  std::weak_ptr<ui::View> weak = weak_from_this();
  btnZan_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<DianZanView>(weak.lock())) self->dianZan();
  });
  addSubview(btnZan_);
  clickNum_ = 0;
  count_ = 500;
}

void DianZanView::layoutSubviews() {
  ui::View::layoutSubviews();
  const ui::Rect b = bounds();
  const double rowWidth = 4 * kDigitWidth + 3 * 6 + kColonWidth;
  double x = (b.width() - rowWidth) / 2;
  const double y = 16;
  for (const auto& part : {ui::ViewRef(btn_min_s_), ui::ViewRef(btn_min_g_), ui::ViewRef(colon_),
                           ui::ViewRef(btn_sec_s_), ui::ViewRef(btn_sec_g_)}) {
    const double width = part == colon_ ? kColonWidth : kDigitWidth;
    part->setFrame({x, y, width, kDigitHeight});
    // A gap of 6 follows the first digit of each pair; the colon sits directly against its
    // neighbours.
    x += width + (part == btn_min_s_ || part == btn_sec_s_ ? 6 : 0);
  }
  btnZan_->setFrame({(b.width() - kLikeSize) / 2, y + kDigitHeight + 20, kLikeSize, kLikeSize});
}

void DianZanView::setCurrentMediaInfo(std::shared_ptr<LiveMediaInfo> info) {
  if (info == currentMediaInfo_) return;
  currentMediaInfo_ = std::move(info);
  // Another programme is another game: the likes and the taking part of the last one do not
  // carry over, and its ranking no longer covers the button.
  clickNum_ = 0;
  // These resets come before CalTime and displayView because those two may set the values again: a
  // running game turns isJoin_ back on, and a finished one shows the ranking just hidden.
  isJoin_ = false;
  if (paihangView_) paihangView_->setHidden(true);
  if (currentMediaInfo_)
    CalTime(currentMediaInfo_->startTime(), currentMediaInfo_->endTime());
  else
    CalTime(std::nullopt, std::nullopt);
  displayView();
}

void DianZanView::CalTime(const std::optional<std::string>& startTime,
                          const std::optional<std::string>& endTime) {
  // With a start in 30 seconds and an end in 90, the tag is 0 and 30 seconds are counted. Ten
  // seconds after the start with 50 left, the tag is 1 and 50 are counted. One second past the
  // end, the tag is 2 with nothing to count. The exact moments of start and end both belong to the
  // running game. One unreadable time is enough to give tag 0, even if the other is fine.
  const auto b = secondsFromNow(startTime, serverTimeOffset_);
  const auto c = secondsFromNow(endTime, serverTimeOffset_);
  if (!b || !c) {
    ActivityTag_ = 0;
    timeOffset_ = 0;
  } else if (*b > 0) {
    ActivityTag_ = 0;
    timeOffset_ = *b;
  } else if (*c >= 0) {
    ActivityTag_ = 1;
    timeOffset_ = *c;
  } else {
    ActivityTag_ = 2;
    timeOffset_ = 0;
    displayPaiHang();
  }
  ZEVO_Log::DebugLog("timeOffset " + std::to_string(timeOffset_));
}

void DianZanView::displayView() {
  // A running game counts the user as taking part even before the first tap. Tag 2 leaves the
  // button as it was, since CalTime has put the ranking up.
  if (ActivityTag_ == 1) {
    btnZan_->setEnabled(true);
    isJoin_ = true;
    ZEVO_Log::DebugLog("活动进行中");
  } else if (ActivityTag_ == 0) {
    btnZan_->setEnabled(false);
    ZEVO_Log::DebugLog(" 活动之前");
  }
}

void DianZanView::getActivityData() {
  if (!currentMediaInfo_ || !currentMediaInfo_->activityid() || currentMediaInfo_->activityid()->empty())
    return;
  if (!detailModel_) detailModel_ = std::make_shared<LivePlayDetailModel>();
  std::weak_ptr<ui::View> weak = weak_from_this();
  // An answer about a programme that is no longer shown changes nothing.
  std::weak_ptr<LiveMediaInfo> asked = currentMediaInfo_;
  // Both answers pass through this check. It holds the view and the programme weakly, so a waiting
  // request keeps neither alive, and it gives null once the view is gone or another programme has
  // replaced the one asked about.
  auto current = [weak, asked]() -> std::shared_ptr<DianZanView> {
    auto self = std::static_pointer_cast<DianZanView>(weak.lock());
    if (!self || self->currentMediaInfo_ != asked.lock()) return nullptr;
    return self;
  };
  detailModel_->getActivityMessage(
      currentMediaInfo_->activityid(),
      [current](const std::vector<std::shared_ptr<LiveActivityInfo>>& list) {
        auto self = current();
        if (!self) return;
        if (list.empty()) {
          self->activityList_.clear();
          return;
        }
        if (list.front()) {
          // Only the stored lead changes here; timeOffset_ keeps its value until CalTime runs
          // again. An unreadable server time keeps the earlier lead.
          if (const auto lead = secondsFromNow(list.front()->serverTime(), 0))
            self->serverTimeOffset_ = *lead;
        }
        self->activityList_ = list;
        if (!self->currentActivity_) self->currentActivity_ = list.back();
      },
      [current](const std::optional<ServiceError>& error) {
        // The model's own answer to a reply without activities; a failed transfer changes nothing.
        auto self = current();
        if (self && error && error->code == 0) self->activityList_.clear();
      });
}

void DianZanView::startCountDown() {
  // A second timer would lower timeOffset_ twice a second, so a call while one is running does
  // nothing.
  if (isCounting()) return;
  std::weak_ptr<ui::View> weak = weak_from_this();
  countTimer_ = fnd::RunLoop::main().schedule(
      kTickSeconds, true,
      [weak] {
        if (auto self = std::static_pointer_cast<DianZanView>(weak.lock())) self->CountDown();
      },
      fnd::TimerMode::Common);
}

void DianZanView::endCountDown() {
  if (countTimer_) countTimer_->invalidate();
  countTimer_.reset();
}

void DianZanView::CountDown() {
  // The test comes before the display. From 3.4 the ticks show 3, 2, 1 and 0, and the next one
  // finds -0.6 and stops. The timer ends before the alert is raised, so later ticks cannot raise
  // it again.
  if (timeOffset_ <= 0) {
    endCountDown();
    if (isJoin_) timeIsOver();
    return;
  }
  // Whole seconds; a start years away shows the most the digits can count.
  disPlayCountDown(
      static_cast<int>(std::min(timeOffset_, static_cast<double>(std::numeric_limits<int>::max()))));
  timeOffset_ -= 1;
}

void DianZanView::disPlayCountDown(int s) {
  // 754 seconds shows as 12:34: 754 / 600 is 1, 12 - 10 is 2, and the remainder 34 splits into 3
  // and 4. From 6000 seconds on, the first box holds more than one digit.
  btn_min_s_->setTitle(std::to_string(s / 600));
  btn_min_g_->setTitle(std::to_string(s / 60 - (s / 600) * 10));
  btn_sec_s_->setTitle(std::to_string((s % 60) / 10));
  btn_sec_g_->setTitle(std::to_string((s % 60) % 10));
}

void DianZanView::timeIsOver() {
  char message[64];
  std::snprintf(message, sizeof message, kTimeUpMessage, static_cast<int>(clickNum_));
  auto alert = ui::AlertView::make(kTimeUpTitle, message, "", {kRankingButton});
  std::weak_ptr<ui::View> weak = weak_from_this();
  // Taking part ends when the alert's button is pressed, not when the alert appears. The button
  // index is ignored because there is one button to press.
  alert->onClickedButton = [weak](int) {
    auto self = std::static_pointer_cast<DianZanView>(weak.lock());
    if (!self) return;
    self->isJoin_ = false;
    self->displayPaiHang();
  };
  alert->show();
}

void DianZanView::dianZan() {
  ++clickNum_;
  ZEVO_Log::DebugLog("点赞 " + std::to_string(clickNum_));
}

void DianZanView::displayPaiHang() {
  // The ranking is made on first need and then reused, keeping the size this view had at that
  // time.
  if (!paihangView_) paihangView_ = DianZanPaiHangView::getViewFromNid(frame());
  addSubview(paihangView_);
  paihangView_->setHidden(false);
}
