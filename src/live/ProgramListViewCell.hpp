#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "src/kit/TWPresets.hpp"
#include "src/live/LiveListViewCell.hpp"

class LiveMediaInfo;

// One programme of a day's list: its title and clock times, and one button that offers
// catch-up for an ended programme (type 0, "回看"), the live picture for the one on air
// (1, "直播") and a reminder for one to come (2, "提醒", or "已提醒" once stored).
class ProgramListViewCell : public LiveListViewCell {
 public:
  static constexpr const char* kButtonImage = "program_btn.png";
  static constexpr const char* kLiveButtonImage = "play_live.png";
  static constexpr const char* kCatchUpTitle = "回看";
  static constexpr const char* kLiveTitle = "直播";
  static constexpr const char* kRemindTitle = "提醒";
  static constexpr const char* kRemindedTitle = "已提醒";
  static constexpr const char* kNotifyLiveKey = "NOTIFY_LIVE";
  static constexpr const char* kMissingValue = "(null)";
  // Shown when a reminder could not be stored.
  static constexpr const char* kRemindNotStoredText = "提醒保存失败，请稍后再试";

  using ClickPlayTypeButton = std::function<void(const std::shared_ptr<LiveMediaInfo>& programme, std::int32_t type)>;

  using LiveListViewCell::LiveListViewCell;
  void setUp() override;  // initWithStyle:reuseIdentifier:

  // A LiveMediaInfo programme: shows it and takes the row's type from its marks. The programme
  // already shown is only dressed again; one without a mark shows no button.
  void configureCellWithCellDatas(const std::any& data) override;
  // Dresses the button for 0, 1 or 2; another value keeps the dress. The value is kept always.
  void setProtype(std::int32_t protype);
  // The button's action: stores a reminder for a row to come when live reminders are on and
  // its start can be read, then runs the button block with the programme and the type. A
  // reminder that cannot be stored says so and runs nothing: no notification is set that the
  // list does not hold.
  void playDetaiVideo();
  // The row's reminder text.
  std::string formatLiveScheduleString() const;
  bool isItemInLiveScheduleList() const;

  const std::shared_ptr<TWButton>& playTypeButton() const { return playTypeButton_; }
  const std::shared_ptr<LiveMediaInfo>& mediaInfo() const { return mediaInfo_; }
  std::int32_t protype() const { return protype_; }

  ClickPlayTypeButton clickPlayTypeButton;

 private:
  // The button from the programme's marks; none of them hides it.
  void dressButton(const LiveMediaInfo& programme);

  std::shared_ptr<TWButton> playTypeButton_;
  std::shared_ptr<LiveMediaInfo> mediaInfo_;
  std::int32_t protype_ = 0;
};
