/*
 * Draws one end of a pull-to-refresh table: an arrow or spinner, a prompt and the time of the last
 * update. setUp builds the parts and layouts places them for the top or bottom end; after that
 * setState switches the look and updateRefreshDate the time. Loading is a separate flag that state
 * 2 turns on and that the owner has to turn off before state 0 or 1 can redraw the view.
 */
#include "src/kit/RefreshView.hpp"

#include <cmath>
#include <numbers>

#include "platform/foundation/Dates.hpp"
#include "platform/foundation/LocalizedStrings.hpp"
#include "platform/ui/Image.hpp"

namespace {

const ui::Color kTextColor = ui::Color::darkGray();

void showArrow(ui::View& arrow, const char* picture) {
  arrow.layer().contents = ui::Image::named(picture);
}

}  // namespace

// The arrow is a plain view whose layer shows the picture, so that it turns like a layer would.
RefreshView::RefreshView(const ui::Rect& frame, bool atTop)
    : ui::View(frame), loading_(false), atTop_(atTop) {}

void RefreshView::setUp() {
  setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  setBackgroundColor(ui::Color::clear());

  textLabel_ = ui::make<ui::Label>();
  textLabel_->setFont(ui::Font::system(15));
  textLabel_->setTextColor(kTextColor);
  textLabel_->setTextAlignment(ui::TextAlignment::Center);
  textLabel_->setBackgroundColor(ui::Color::clear());
  textLabel_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  textLabel_->setText(atTop_ ? "下拉刷新" : "上拉加载更多");
  addSubview(textLabel_);

  dateLabel_ = ui::make<ui::Label>();
  dateLabel_->setFont(ui::Font::system(13));
  dateLabel_->setTextColor(kTextColor);
  dateLabel_->setTextAlignment(ui::TextAlignment::Center);
  dateLabel_->setBackgroundColor(ui::Color::clear());
  dateLabel_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  addSubview(dateLabel_);

  arrow_ = ui::make<ui::View>(ui::Rect{0, 0, 20, 20});
  arrow_->setBackgroundColor(ui::Color::clear());
  arrow_->setContentMode(ui::ContentMode::ScaleAspectFit);
  // A first picture only; layouts picks the one for the view's end.
  showArrow(*arrow_, "shang.png");
  addSubview(arrow_);

  activityView_ = ui::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::Gray);
  activityView_->setTintColor(ui::Color::black());
  addSubview(activityView_);

  updateRefreshDate(fnd::Clock::now());
  // Comes last, as it uses the labels, the arrow and the spinner created above.
  layouts();
}

void RefreshView::layouts() {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  // The top view lies above the content, so its parts keep to its lower edge, the first to be
  // uncovered: at height 480 the text starts at 440 and the date at 460. The bottom view is
  // uncovered from its upper edge, so its parts start at 0.
  if (atTop_) {
    showArrow(*arrow_, "xia.png");
    textLabel_->setFrame({0, h - 40, w, 20});
    dateLabel_->setFrame({0, h - 20, w, 20});
    // The turn is undone before the frame is set, because the frame of a turned view does not
    // describe its plain size and place.
    arrow_->setTransform(ui::Transform::identity());
    arrow_->setFrame({36, h - 33, 20, 30});
  } else {
    showArrow(*arrow_, "shang.png");
    textLabel_->setText("释放加载更多");
    textLabel_->setFrame({0, 0, w, 20});
    dateLabel_->setFrame({0, 20, w, 20});
    arrow_->setTransform(ui::Transform::identity());
    arrow_->setFrame({36, 5, 20, 30});
  }
  // The spinner takes the arrow's place, so the arrow must be placed first.
  activityView_->setFrame(arrow_->frame());
}

void RefreshView::setState(int state, bool animated) {
  // Scrolling asks for the same state again and again; only a change restarts the turn.
  if (state == state_) return;
  state_ = state;
  const double turn = animated ? 0.3 : 0;
  if (state == 2) {
    arrow_->setHidden(true);
    activityView_->setHidden(false);
    activityView_->startAnimating();
    loading_ = true;
    textLabel_->setText(atTop_ ? "刷新中..." : "加载中...");
  } else if ((state == 1 || state == 0) && !loading_) {
    arrow_->setHidden(false);
    activityView_->stopAnimating();
    activityView_->setHidden(true);
    auto arrow = arrow_;
    // Half a turn points the arrow the other way once a release would start work.
    const auto to = state == 1 ? ui::Transform::rotation(std::numbers::pi) : ui::Transform::identity();
    ui::View::animate(turn, [arrow, to] { arrow->setTransform(to); });
    if (state == 1)
      textLabel_->setText(atTop_ ? "释放刷新" : "释放加载更多");
    else
      textLabel_->setText(atTop_ ? "下拉刷新" : "上拉加载更多");
  } else if (state == 3 && !atTop_) {
    arrow_->setHidden(true);
    textLabel_->setText(fnd::LocalizedStrings::localizedString("没有了哦", ""));
  }
}

std::string RefreshView::refreshDateText(fnd::TimePoint date, fnd::TimePoint now) {
  using fnd::DateFormat;
  // Whole calendar days between the two dates' days, so that yesterday evening reads 昨天 this
  // morning; a date in the future reads as today.
  const auto dayOf = [](fnd::TimePoint t) {
    const auto c = DateFormat::components(t);
    // Both days are taken at noon and the quotient is rounded, so a day of 23 or 25 hours still
    // counts as one: 23 / 24 is 0.96 and rounds to 1.
    return DateFormat::fromComponents({c.year, c.month, c.day, 12, 0, 0});
  };
  const auto from = dayOf(date);
  const auto to = dayOf(now);
  if (from && to) {
    const long days = std::lround(std::chrono::duration<double>(*to - *from).count() / 86400.0);
    // Differences of 0, 1 and 2 days get a word and the time, 3 or more the full date. Future
    // dates read as today up to 27 days ahead; from 28 on they too get the full date.
    if (days <= 2 && days > -28) {
      const char* key = days == 2 ? "前天" : days == 1 ? "昨天" : "今天";
      return fnd::LocalizedStrings::localizedString(key, "") + DateFormat::format(date, " HH:mm");
    }
  }
  return DateFormat::format(date, "yyyy-MM-dd HH:mm");
}

// The wording is worked out at the time of the call and stays until the next one. Needs
// dateLabel_, so setUp must have created it.
void RefreshView::updateRefreshDate(fnd::TimePoint date) {
  dateLabel_->setText("最后更新: " + refreshDateText(date, fnd::Clock::now()));
}
