#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/ScrollViewDelegate.hpp"
#include "platform/ui/TableView.hpp"
#include "src/kit/TWPresets.hpp"
#include "src/kit/TWView.hpp"
#include "src/kit/TableDelegate.hpp"
#include "src/live/liveViewDataSource.hpp"

class LiveMediaInfo;
class VCAirPortTicket;

// A live channel's programmes by day: a bar of three day buttons (yesterday, today, tomorrow)
// with a marker under the chosen one, over a paging area of three pages that holds one table.
// The view asks for nothing itself: its owner loads the chosen day when told through
// scrollToSelectDate, hands it over with setData, and marks it against the clock with
// scrollToPlayingItem. A row's button runs the owner's clickPlayTypeButton.
class ProgramView : public TWView, public ui::ScrollViewDelegate {
 public:
  static constexpr int kFirstDayTag = 8888;
  static constexpr double kDayBarHeight = 28;
  static constexpr double kRowHeight = 91;
  static constexpr double kSwipeDistance = 160;
  static constexpr const char* kCellIdentifier = "ProgramListViewCell";
  static constexpr const char* kMarkerImage = "reg_indicator";
  static constexpr const char* kTodayKey = "今天";
  static constexpr const char* kDayFormat = "%d月%d日";
  static constexpr const char* kTimePattern = "yyyy-MM-dd HH:mm:ss";

  // The owner's day block: a completion (that does nothing) and the chosen date type.
  using ScrollToSelectDate = std::function<void(std::function<void()> completion, std::int32_t dateType)>;
  // The owner's button block: the programme and the row's type (0 catch-up, 1 live, 2 remind).
  using ClickPlayTypeButton = std::function<void(const std::shared_ptr<LiveMediaInfo>& programme, std::int32_t type)>;

  using TWView::TWView;
  void setUp() override;  // initWithFrame:

  // A LiveMediaInfo container: a non-empty liveList becomes the table's rows; anything else
  // leaves the table as it is.
  void setData(const std::any& data) override;
  // Marks every programme ended, on air or to come by the clock, and scrolls the live row of a
  // live ticket (play type 0) to the middle; another ticket keeps the first row.
  void scrollToPlayingItem(const VCAirPortTicket& ticket, const std::vector<std::shared_ptr<LiveMediaInfo>>& list);
  // Selects a day (0 yesterday, 1 today, 2 tomorrow) as the user would; the shown day does
  // nothing.
  void setDateType(std::int32_t dateType);
  // The day buttons' action.
  void scrollToDate(ui::Button& button);

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  std::int32_t currentPage() const { return currentPage_; }
  std::int32_t dateType() const { return dateType_; }
  // The title of the programme found on air by the last marking.
  const std::optional<std::string>& currentLiveTitle() const { return currentLiveTitle_; }

  ScrollToSelectDate scrollToSelectDate;
  ClickPlayTypeButton clickPlayTypeButton;

  const std::shared_ptr<ui::TableView>& todayTableView() const { return todayTableView_; }
  const std::shared_ptr<ui::TableView>& yestodayTableView() const { return yestodayTableView_; }
  const std::shared_ptr<ui::TableView>& tomorrowTableView() const { return tomorrowTableView_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<TWImageView>& slideImage() const { return slideImage_; }
  const std::shared_ptr<TableDelegate>& tableDelegate() const { return tableDelegate_; }
  const std::shared_ptr<liveViewDataSource>& tableDataSource() const { return tableDataSource_; }
  // The day button of a date type; null outside 0..2.
  std::shared_ptr<ui::Button> dayButton(std::int32_t dateType) const;

 private:
  void setUpDayBar();
  void setUpPagingArea();
  void setUpTable();
  // What every way of choosing a day shares once currentPage holds it: the buttons' styles,
  // the marker, the emptied table and the owner's day block.
  void selectDay(std::int32_t page);

  std::int32_t currentPage_ = 1;
  std::int32_t dateType_ = 1;
  std::optional<std::string> currentLiveTitle_;
  std::shared_ptr<ui::TableView> todayTableView_;
  std::shared_ptr<ui::TableView> yestodayTableView_;
  std::shared_ptr<ui::TableView> tomorrowTableView_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<TWImageView> slideImage_;
  std::shared_ptr<TableDelegate> tableDelegate_;
  std::shared_ptr<liveViewDataSource> tableDataSource_;
};
