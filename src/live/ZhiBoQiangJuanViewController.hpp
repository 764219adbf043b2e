#pragma once

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/Activity.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/live/LiveActivityInfo.hpp"

// The coupon tab of a live programme's detail screen: redeem an exchange code for an auction
// coupon, or share the current auction to WeChat friends, WeChat moments or Weibo. The first
// three successful shares of a calendar day each ask the service for a reward coupon; later
// ones only say thank you. The day's count is kept in the user defaults; the service keeps the
// real limit per account.
//
// A share counts only when the success comes from the service this screen started it with:
// WeChat's answer for the two WeChat buttons, Weibo's for the Weibo one. Another sender's
// success is passed over and the screen keeps listening for its own.
class ZhiBoQiangJuanViewController : public ui::ViewController {
 public:
  static constexpr const char* kClassName = "ZhiBoQiangJuanViewController";
  static constexpr const char* kLastShareDateKey = "last_share_date";
  static constexpr const char* kShareSuccessCountKey = "share_success_count";
  static constexpr const char* kSharePageHostKey = "sharepagehost";
  static constexpr const char* kSharePagePath = "/480/n/10512691.shtml";
  static constexpr int kRewardedSharesADay = 3;
  // The buttons' tags.
  enum Tag { RedeemTag = 1, WeixinSessionTag = 10, WeixinTimelineTag = 11, WeiboTag = 12 };
  static constexpr const char* kNoActivityText = "当前无抢购活动";
  static constexpr const char* kShareSucceededTitle = "亲，分享成功";
  static constexpr const char* kRewardMessage = "获得抢购券一张，请查收";
  static constexpr const char* kRedeemedText = "兑换成功";
  static constexpr const char* kEnterCodeText = "请输入兑换码";

  static std::shared_ptr<ZhiBoQiangJuanViewController> viewController();
  ~ZhiBoQiangJuanViewController() override;

  // A different activity is kept and its commodity's picture starts loading for the shares.
  void setActivityInfo(const std::shared_ptr<LiveActivityInfo>& activityInfo);
  const std::shared_ptr<LiveActivityInfo>& activityInfo() const { return activityInfo_; }

  // The redeem button and the three share buttons, told apart by their tags.
  void btnClick(ui::Button& button);
  // Hides the keyboard; never inserts a line break.
  bool textFieldShouldReturn(ui::TextField& textField);
  // A successful share of this screen's own: counts it and asks for the day's reward.
  void shareSuccess();
  // Redeems the code.
  void houQuShuJu(const std::string& code);

  // The shared page: the configured host of the service's mobile site and the page's path.
  static std::string sharePageUrl();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  const std::shared_ptr<ui::TextField>& textField() const { return textField_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::ImageView>& downloadImageView() const { return downloadImageView_; }
  const std::string& channelNo() const { return channelNo_; }
  const std::string& code() const { return code_; }
  // Whether the screen waits for a share's success, and from whom (a share handler).
  bool isWaitingForShare() const { return shareObserver_ != 0; }
  const void* expectedSharer() const { return expectedSharer_; }

 private:
  void buildLayout();
  void share(std::shared_ptr<ui::Activity> activity, const void* sharer);
  void stopWaitingForShare();
  void askForReward();

  std::shared_ptr<ui::TextField> textField_;
  bool flag_ = false;
  std::shared_ptr<ui::ImageView> downloadImageView_;
  std::string channelNo_;
  std::string code_;
  std::shared_ptr<LiveActivityInfo> activityInfo_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  // The share under way and the handler whose success counts for it.
  std::shared_ptr<ui::Activity> activity_;
  const void* expectedSharer_ = nullptr;
  fnd::ObserverToken shareObserver_ = 0;
};
