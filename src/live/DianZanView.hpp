#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

class DianZanPaiHangView;
class LiveActivityInfo;
class LiveMediaInfo;
class LivePlayDetailModel;

// The likes game of a live programme: a countdown of four digits (minutes and seconds) and a
// like button that counts the user's likes while the game runs. When the time is up for a user
// who took part, an alert tells how many likes they gave and leads to the ranking.
//
// The game's state follows the programme's start and end: before the start the countdown runs
// to the start and the button is off; while it runs the countdown runs to the end and the
// button counts; after the end the ranking shows. Times are judged by the server's clock once
// the programme's activity has told its lead over the device's.
class DianZanView : public ui::View {
 public:
  static constexpr const char* kClassName = "DianZanView";
  static constexpr const char* kTimePattern = "yyyy-MM-dd HH:mm:ss";
  static constexpr const char* kTimeUpTitle = "时间到！点赞结束";
  static constexpr const char* kTimeUpMessage = "本次点赞次数:%d次";
  static constexpr const char* kRankingButton = "查看排名";
  static constexpr const char* kLikeTitle = "赞";
  static constexpr double kTickSeconds = 1.0;

  // The likes view at x 0, with the y, width and height of the frame.
  static std::shared_ptr<DianZanView> getViewFromNid(const ui::Rect& frame);

  using ui::View::View;
  ~DianZanView() override;
  void setUp() override;  // awakeFromNib
  void layoutSubviews() override;

  // A programme other than the one shown: kept, its game state worked out from its start and
  // end, and the like button set by it. The same programme again changes nothing.
  void setCurrentMediaInfo(std::shared_ptr<LiveMediaInfo> info);
  // The state by the start and end ("yyyy-MM-dd HH:mm:ss"): ActivityTag and the countdown's
  // seconds; an end already past also shows the ranking. Times that cannot be read leave the
  // game unstarted with nothing to count.
  void CalTime(const std::optional<std::string>& startTime, const std::optional<std::string>& endTime);
  void displayView();
  // The programme's live-show activities; the first one's server time gives the server clock's
  // lead.
  void getActivityData();
  void startCountDown();
  void endCountDown();
  void CountDown();
  void disPlayCountDown(int seconds);
  void timeIsOver();
  void dianZan();
  void displayPaiHang();

  std::uint32_t clickNum() const { return clickNum_; }
  std::uint32_t count() const { return count_; }
  // The countdown's remaining seconds.
  double timeOffset() const { return timeOffset_; }
  void setTimeOffset(double seconds) { timeOffset_ = seconds; }
  // The server clock minus the device clock, in seconds.
  double serverTimeOffset() const { return serverTimeOffset_; }
  // 0 before the game, 1 while it runs, 2 after it.
  std::uint32_t ActivityTag() const { return ActivityTag_; }
  bool isJoin() const { return isJoin_; }
  void setIsJoin(bool join) { isJoin_ = join; }
  bool isCounting() const { return countTimer_ && countTimer_->isValid(); }
  const std::shared_ptr<ui::Button>& btn_min_s() const { return btn_min_s_; }
  const std::shared_ptr<ui::Button>& btn_min_g() const { return btn_min_g_; }
  const std::shared_ptr<ui::Button>& btn_sec_s() const { return btn_sec_s_; }
  const std::shared_ptr<ui::Button>& btn_sec_g() const { return btn_sec_g_; }
  const std::shared_ptr<ui::Button>& btnZan() const { return btnZan_; }
  const std::shared_ptr<LiveMediaInfo>& currentMediaInfo() const { return currentMediaInfo_; }
  const std::shared_ptr<LiveActivityInfo>& currentActivity() const { return currentActivity_; }
  const std::vector<std::shared_ptr<LiveActivityInfo>>& activityList() const { return activityList_; }
  const std::shared_ptr<DianZanPaiHangView>& paihangView() const { return paihangView_; }
  const std::shared_ptr<LivePlayDetailModel>& detailModel() const { return detailModel_; }

 private:
  std::shared_ptr<ui::Button> makeDigit();

  std::uint32_t clickNum_ = 0;
  std::uint32_t count_ = 500;
  std::shared_ptr<LivePlayDetailModel> detailModel_;
  double timeOffset_ = 0;
  double serverTimeOffset_ = 0;
  std::uint32_t ActivityTag_ = 0;
  bool isJoin_ = false;
  std::shared_ptr<ui::Button> btn_min_s_, btn_min_g_, btn_sec_s_, btn_sec_g_;
  std::shared_ptr<ui::Label> colon_;
  std::shared_ptr<ui::Button> btnZan_;
  fnd::TimerRef countTimer_;
  std::shared_ptr<LiveMediaInfo> currentMediaInfo_;
  std::shared_ptr<LiveActivityInfo> currentActivity_;
  std::vector<std::shared_ptr<LiveActivityInfo>> activityList_;
  std::shared_ptr<DianZanPaiHangView> paihangView_;
};
