#pragma once

#include <memory>

#include "platform/foundation/Clock.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

// The state view of a pull-to-refresh table: a header pulled down to refresh or a footer pulled
// up to load more. States: 0 idle, 1 release to start, 2 loading, 3 nothing more (footer only).
class RefreshView : public ui::View {
 public:
  RefreshView(const ui::Rect& frame, bool atTop);
  void setUp() override;

  void layouts();
  void setState(int state) { setState(state, true); }
  void setState(int state, bool animated);
  int state() const { return state_; }
  // "最后更新: " with the date; today, yesterday and the day before are named by their word.
  void updateRefreshDate(fnd::TimePoint date);
  // The date text alone, as of `now`, counted in calendar days of the device's zone.
  static std::string refreshDateText(fnd::TimePoint date, fnd::TimePoint now);

  bool isLoading() const { return loading_; }
  void setLoading(bool loading) { loading_ = loading; }
  bool isAtTop() const { return atTop_; }
  const std::shared_ptr<ui::Label>& textLabel() const { return textLabel_; }
  const std::shared_ptr<ui::Label>& dateLabel() const { return dateLabel_; }
  const std::shared_ptr<ui::View>& arrowLayer() const { return arrow_; }
  const std::shared_ptr<ui::ActivityIndicatorView>& activityView() const { return activityView_; }

 private:
  bool loading_ = false;
  bool atTop_;
  std::shared_ptr<ui::Label> textLabel_;
  std::shared_ptr<ui::Label> dateLabel_;
  std::shared_ptr<ui::View> arrow_;
  std::shared_ptr<ui::ActivityIndicatorView> activityView_;
  int state_ = 0;
};
