#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TableViewDataSource.hpp"
#include "platform/ui/TableViewDelegate.hpp"
#include "src/kit/TWView.hpp"
#include "src/live/timeline/tblineSubCell.hpp"

class LiveMediaInfo;

// The programme time line: a day of many channels as a grid against a time axis. A column of
// channel logos on the left, half-hour marks along the top, and for each channel a row of
// programme blocks placed by their start and sized by their length (90 points a half hour);
// on today's grid a marker stands at the present moment. The three scroll at once: the axis
// with the grid sideways, the column with it up and down. The day (yesterday, today, tomorrow)
// is picked from a small panel under the date button.
//
// The view sends no requests: its owner hands it the channels with their programmes and hears
// of the user's choices through its blocks. Rows are built a page at a time as the column
// scrolls down; blocks are drawn, not made of subviews.
class TBLineView : public TWView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  using ChannelList = std::vector<std::shared_ptr<LiveMediaInfo>>;
  using SelectBlock = tblineSubCell::SelectBlock;

  static constexpr double kHalfHourWidth = 90;
  static constexpr int kSlots = 48;
  static constexpr double kDayWidth = 4320;
  static constexpr double kContentWidth = 4330;
  static constexpr double kRowHeight = 56;
  static constexpr double kTitleHeight = 44;
  static constexpr double kAxisHeight = 36;
  static constexpr double kColumnWidth = 69;
  static constexpr int kFirstDayButton = 5555;  // + day type
  static constexpr const char* kTitle = "直播列表";
  static constexpr const char* kChosenDay = "pitch_on";
  static constexpr const char* kAxisPattern = "pitch_on1.png";

  using TWView::TWView;
  void setUp() override;  // initWithFrame:

  // The channels (a ChannelList) with their programmes of the day.
  void setData(const std::any& data) override;
  void setData(ChannelList channels);
  // Always shows "直播列表".
  void setTitle(const std::string& title);
  void back();
  // Back to today with an empty grid.
  void reUpdateView();

  // The day picker.
  void selectDate();
  void setUpSelectDateView();
  void fixBackgroudImage(ui::Button& button);
  void didSelectDateButton(ui::Button& button);
  void updateTBLineViewByTag(int dayType);
  void updateDateLabel(int dayType);

  // "HH:mm" of a half-hour slot, 0 to 48.
  static std::string timeBaseLineLable(int slot);
  // Points from midnight for a time of day in seconds.
  static unsigned convertTimedurationToFrame(double seconds);
  // Points from midnight for a "yyyy-MM-dd HH:mm:ss" text, seconds left out; 0 for no text.
  // A text of any other form has no place: none.
  static std::optional<float> convertDateToFrame(const std::optional<std::string>& dateTime);

  void refreshLivePragramsScrollView();
  // Builds rows until `pages` pages stand.
  void loadMoreRowsOfParamScrollView(unsigned pages);

  // The channel column.
  int numberOfRowsInSection(ui::TableView& table, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  // The three scroll views move together.
  void scrollViewWillBeginDragging(ui::ScrollView& view) override;
  void scrollViewDidScroll(ui::ScrollView& view) override;

  std::function<void()> backBlock;
  std::function<void()> selectDateBlock;
  SelectBlock selectTBCell;

  int dayType() const { return dayType_; }
  unsigned pageItems() const { return pageItems_; }
  unsigned currentPages() const { return currentPages_; }
  float livePosition() const { return livePosition_; }
  ui::Point finishoffset() const { return finishoffset_; }
  ui::Point beginpoint() const { return beginpoint_; }
  bool shouldLoading() const { return shouldLoading_; }
  const ChannelList& liveList() const { return liveList_; }
  const std::shared_ptr<ui::ScrollView>& sv_list() const { return sv_list_; }
  const std::shared_ptr<ui::ScrollView>& sv_line() const { return sv_line_; }
  const std::shared_ptr<ui::TableView>& tv_param() const { return tv_param_; }
  const std::shared_ptr<ui::Label>& lb_title() const { return lb_title_; }
  const std::shared_ptr<ui::ImageView>& iv_selectDate() const { return iv_selectDate_; }
  const std::shared_ptr<ui::ImageView>& iv_pullDown() const { return iv_pullDown_; }
  const std::shared_ptr<ui::ImageView>& iv_liveLine() const { return iv_liveLine_; }
  const std::shared_ptr<ui::Label>& lb_my() const { return lb_my_; }
  const std::shared_ptr<ui::Label>& lb_Week() const { return lb_Week_; }
  const std::shared_ptr<ui::Button>& dateButton() const { return dateButton_; }
  // The day button of a day type; null before the panel is made.
  std::shared_ptr<ui::Button> dayButton(int dayType) const;

 private:
  void setUpTitleView();
  void setUpDateLabel();
  void setUpLiveParagramsScrollView();
  void setupLiveLineScrollView();
  void addRow(std::size_t row);
  void placeMarker();
  double centredOffset() const;
  // The present moment's place on the axis.
  static float presentPosition();

  ui::Point finishoffset_;
  ui::Point beginpoint_;
  float livePosition_ = 0;
  bool shouldLoading_ = true;
  unsigned pageItems_ = 1;
  unsigned currentPages_ = 0;
  int dayType_ = 1;
  std::shared_ptr<ui::ScrollView> sv_list_;
  std::shared_ptr<ui::Label> lb_title_;
  std::shared_ptr<ui::TableView> tv_param_;
  std::shared_ptr<ui::ScrollView> sv_line_;
  ChannelList liveList_;
  std::shared_ptr<ui::ImageView> iv_selectDate_;
  std::shared_ptr<ui::ImageView> iv_pullDown_;
  std::shared_ptr<ui::ImageView> iv_liveLine_;
  std::shared_ptr<ui::Label> lb_my_;
  std::shared_ptr<ui::Label> lb_Week_;
  std::shared_ptr<ui::Button> dateButton_;
};
