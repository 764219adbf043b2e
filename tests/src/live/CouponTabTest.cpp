// The coupon tab: redeeming a code, sharing the current auction through the WeChat and Weibo
// stand-ins, the day's count of rewarded shares kept in the user defaults, the reward alert,
// the channel each share names, and only the share this screen started counting.
#include <gtest/gtest.h>

#include "platform/foundation/Dates.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/outside/WXApi.hpp"
#include "platform/outside/WeiboSDK.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/NSStringBpToast.hpp"
#include "src/detail/ShareSettings.hpp"
#include "src/detail/SinaWeiboActivityHandler.hpp"
#include "src/detail/WeixinActivityHandler.hpp"
#include "src/live/ZhiBoQiangJuanViewController.hpp"
#include "tests/src/live/ActivityPagesFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace coupon_tab {

using outside::WeiboSDK;
using outside::WXApi;
using Screen = ZhiBoQiangJuanViewController;

constexpr const char* kZone = "Asia/Shanghai";

// The application's incoming-URL road: the Weibo handler first, then the WeChat one.
class HandlerDelegate : public ui::ApplicationDelegate {
 public:
  bool openURL(ui::Application&, const std::string& url, const std::string&, const fnd::Json&) override {
    return SinaWeiboActivityHandler::defaultHandler().openURL(url) ||
           WeixinActivityHandler::defaultHandler().openURL(url);
  }
};

class CouponTabTest : public lt::ActivityPagesFixture {
 protected:
  void SetUp() override {
    lt::ActivityPagesFixture::SetUp();
    fnd::DateFormat::setDeviceZone(kZone);
    at("2026-12-18 10:00:00");
    ShareSettings::registerApps();
    ui::Application::shared().setDelegate(std::make_shared<HandlerDelegate>());
    screen = Screen::viewController();
    show(screen);
  }
  void TearDown() override {
    screen.reset();
    WXApi::reset();
    WeiboSDK::reset();
    lt::ActivityPagesFixture::TearDown();
  }
  void at(const std::string& moment) { fnd::Clock::set(*fnd::DateFormat::parse(moment, "yyyy-MM-dd HH:mm:ss", kZone)); }
  // Taps a button of the screen as a user would, the card scrolled into view first.
  void tapButton(int tag) {
    auto button = zt::findTag(screen->view(), tag);
    ASSERT_TRUE(button);
    screen->scrollView()->scrollRectToVisible(button->superview()->frame(), false);
    ASSERT_TRUE(zt::tap(button)) << tag;
    settle();
    waitForReplies();
    settle();
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (const auto& hud : zt::findAllOf<ui::ProgressHUD>(window()))
      if (hud->isShowing()) out.push_back(hud->labelText());
    return out;
  }
  // The alert on screen as "title|message", dismissed; empty without one.
  std::string takeAlert() {
    auto alert = zt::visibleAlert();
    if (!alert) return "";
    const std::string shown = alert->title() + "|" + alert->message();
    zt::tapAlertButton("确定");
    settle();
    return shown;
  }
  std::vector<std::string> rewardChannels() {
    std::vector<std::string> out;
    for (const auto& call : calls("getCoupon")) out.push_back(call.params.at("channelNo") + "/" + call.params.at("couponType"));
    return out;
  }
  void storeShares(std::optional<std::string> lastDate, long long count) {
    auto& defaults = fnd::UserDefaults::standard();
    if (lastDate)
      defaults.setDouble(Screen::kLastShareDateKey,
                         fnd::toSeconds(*fnd::DateFormat::parse(*lastDate, "yyyy-MM-dd HH:mm:ss", kZone)));
    else
      defaults.remove(Screen::kLastShareDateKey);
    defaults.setInteger(Screen::kShareSuccessCountKey, count);
  }

  std::shared_ptr<Screen> screen;
};

TEST_F(CouponTabTest, TheFirstThreeSharesOfADayEachAskForAReward) {
  screen->setActivityInfo(standinActivity());
  // Three shares on one day: each asks for a coupon, on its service's channel. The stand-in
  // rewards a channel once, so the second WeChat share's request fails: no message then.
  struct Share {
    int tag;
    const char* alert;
  };
  const Share shares[] = {{Screen::WeixinSessionTag, "亲，分享成功|获得抢购券一张，请查收"},
                          {Screen::WeixinTimelineTag, "亲，分享成功|"},
                          {Screen::WeiboTag, "亲，分享成功|获得抢购券一张，请查收"}};
  for (const auto& share : shares) {
    SCOPED_TRACE(share.tag);
    tapButton(share.tag);
    EXPECT_EQ(takeAlert(), share.alert);
  }
  EXPECT_EQ(rewardChannels(), (std::vector<std::string>{"3/1", "3/1", "6/1"}));
  EXPECT_EQ(fnd::UserDefaults::standard().integerForKey(Screen::kShareSuccessCountKey), 3);
  EXPECT_EQ(screen->code(), "0") << "the last reward's code";

  // The fourth: thanks at once, without a message and without a request.
  tapButton(Screen::WeixinSessionTag);
  EXPECT_EQ(takeAlert(), "亲，分享成功|");
  EXPECT_EQ(calls("getCoupon").size(), 3u);
  EXPECT_EQ(screen->code(), "1");
  EXPECT_FALSE(screen->isWaitingForShare());

  // The count by the stored date: a new day or no date starts again at one.
  struct Case {
    const char* what;
    std::optional<std::string> last;
    long long stored, counted;
    bool asks;
  };
  const Case cases[] = {
      {"no stored date", std::nullopt, 9, 1, true},
      {"earlier today", "2026-12-18 00:00:01", 2, 3, true},
      {"a fourth today", "2026-12-18 09:59:00", 3, 4, false},
      {"yesterday late", "2026-12-17 23:59:59", 3, 1, true},
      {"a year ago today", "2025-12-18 10:00:00", 3, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    storeShares(c.last, c.stored);
    const auto asked = calls("getCoupon").size();
    tapButton(Screen::WeiboTag);
    EXPECT_EQ(fnd::UserDefaults::standard().integerForKey(Screen::kShareSuccessCountKey), c.counted);
    EXPECT_EQ(calls("getCoupon").size(), asked + (c.asks ? 1 : 0));
    EXPECT_DOUBLE_EQ(*fnd::UserDefaults::standard().number(Screen::kLastShareDateKey), fnd::Clock::nowSeconds());
    EXPECT_NE(takeAlert(), "");
  }
}

TEST_F(CouponTabTest, TheRewardAlertFollowsTheRewardRequest) {
  screen->setActivityInfo(standinActivity());
  answerOnce("getCoupon", {{"code", 0}, {"msg", ""}});
  tapButton(Screen::WeixinSessionTag);
  EXPECT_EQ(takeAlert(), "亲，分享成功|获得抢购券一张，请查收");
  answerOnce("getCoupon", {{"code", 4600}, {"msg", "活动太火爆"}});
  tapButton(Screen::WeixinSessionTag);
  EXPECT_EQ(takeAlert(), "亲，分享成功|");
  EXPECT_EQ(screen->code(), "1") << "a failed request changes nothing";
  EXPECT_TRUE(toasts().empty()) << "the failure is told by the alert alone";
}

TEST_F(CouponTabTest, OnlyTheServiceTheShareWentToCounts) {
  screen->setActivityInfo(standinActivity());
  // A WeChat share the user cancels: nothing counts, the screen keeps waiting for WeChat.
  WXApi::setShareAnswer(-2);
  tapButton(Screen::WeixinTimelineTag);
  ASSERT_TRUE(screen->isWaitingForShare());
  EXPECT_EQ(screen->expectedSharer(), &WeixinActivityHandler::defaultHandler());
  // Weibo's success belongs to another share.
  auto& center = fnd::NotificationCenter::defaultCenter();
  center.post(kShareSuccessNotification, &SinaWeiboActivityHandler::defaultHandler());
  center.post(kShareSuccessNotification, std::string("someone else"));
  waitForReplies();
  EXPECT_TRUE(calls("getCoupon").empty());
  EXPECT_FALSE(fnd::UserDefaults::standard().has(Screen::kShareSuccessCountKey));
  EXPECT_TRUE(screen->isWaitingForShare());
  // WeChat's own success counts once.
  center.post(kShareSuccessNotification, &WeixinActivityHandler::defaultHandler());
  center.post(kShareSuccessNotification, &WeixinActivityHandler::defaultHandler());
  waitForReplies();
  EXPECT_EQ(rewardChannels(), std::vector<std::string>{"3/1"});
  EXPECT_EQ(fnd::UserDefaults::standard().integerForKey(Screen::kShareSuccessCountKey), 1);
  EXPECT_FALSE(screen->isWaitingForShare());
  EXPECT_EQ(takeAlert(), "亲，分享成功|获得抢购券一张，请查收");

  // A Weibo share waits for Weibo: WeChat's late success is passed over.
  WeiboSDK::setShareAnswer(-1);
  tapButton(Screen::WeiboTag);
  takeAlert();  // the stand-in's "cancelled" answer
  EXPECT_EQ(screen->expectedSharer(), &SinaWeiboActivityHandler::defaultHandler());
  center.post(kShareSuccessNotification, &WeixinActivityHandler::defaultHandler());
  EXPECT_EQ(fnd::UserDefaults::standard().integerForKey(Screen::kShareSuccessCountKey), 1);
  EXPECT_TRUE(screen->isWaitingForShare());
}

TEST_F(CouponTabTest, WhatAShareSends) {
  // Without an activity: the notice in the host's view, nothing sent.
  tapButton(Screen::WeixinSessionTag);
  auto huds = ui::ProgressHUD::allHUDsForView(host->view());
  ASSERT_EQ(huds.size(), 1u);
  EXPECT_EQ(huds.front()->labelText(), "当前无抢购活动");
  EXPECT_TRUE(WXApi::sentRequests().empty());
  EXPECT_FALSE(screen->isWaitingForShare());
  advance(1.3);
  settle();
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(host->view()).empty());

  // The stand-in's auction: its commodity's name, text and picture, and the shared page.
  auto activity = standinActivity();
  screen->setActivityInfo(activity);
  ASSERT_TRUE(runUntil([&] { return screen->downloadImageView()->imageURL().ends_with("/images/goods1.png") &&
                                    screen->downloadImageView()->image() &&
                                    screen->downloadImageView()->image() != ui::Image::named("Icon"); }));
  tapButton(Screen::WeixinTimelineTag);
  ASSERT_EQ(WXApi::sentRequests().size(), 1u);
  const auto sent = WXApi::sentRequests().front();
  EXPECT_EQ(sent.scene, 1);
  EXPECT_EQ(sent.message.title, "无线蓝牙耳机 0元抢拍");
  EXPECT_EQ(sent.message.description, "降噪蓝牙耳机，续航二十小时，附充电仓。");
  EXPECT_EQ(sent.message.webpageUrl, "http://127.0.0.1:8650/480/n/10512691.shtml");
  EXPECT_FALSE(sent.message.thumbData.empty());
  takeAlert();

  // Without a commodity the activity's name stands in the title; the picture is the app's.
  auto bare = std::make_shared<LiveActivityInfo>();
  bare->setName("整点抢拍·第一场");
  screen->setActivityInfo(bare);
  EXPECT_EQ(screen->downloadImageView()->image(), ui::Image::named("Icon"));
  tapButton(Screen::WeiboTag);
  ASSERT_EQ(WeiboSDK::sentRequests().size(), 1u);
  EXPECT_NE(WeiboSDK::sentRequests().front().message.text.find("整点抢拍·第一场 0元抢拍"), std::string::npos);
  takeAlert();
  // The same activity again changes nothing.
  screen->setActivityInfo(bare);
  EXPECT_EQ(screen->activityInfo(), bare);
}

TEST_F(CouponTabTest, RedeemingACode) {
  struct Case {
    const char* typed;
    const char* toast;
  };
  const Case cases[] = {
      {"", "请输入兑换码"},
      {"ZEVO2026", "兑换成功"},
      {"ZEVO2026", "兑换码无效"},  // each code binds once
      {"NOPE-7731", "兑换码无效"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    screen->textField()->setText("");
    if (*c.typed) {
      ASSERT_EQ(zt::type(screen->textField(), c.typed), static_cast<int>(std::string(c.typed).size()));
      // The keyboard covers the button: Done hides it, and only hides it.
      screen->textField()->returnKey();
      EXPECT_FALSE(screen->textField()->isFirstResponder());
      EXPECT_EQ(screen->textField()->text(), c.typed);
    }
    testing::internal::CaptureStderr();
    tapButton(Screen::RedeemTag);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
    const auto sent = calls("bandCoupon").back();
    EXPECT_EQ(sent.params.at("couponCode"), c.typed);
    EXPECT_EQ(sent.params.at("channelNo"), "1");
    if (*c.typed) EXPECT_EQ(log.find(c.typed), std::string::npos) << "the code is never written down: " << log;
    advance(NSStringBpToast::kToastDuration + 0.1);  // the toast goes before the next try
    settle();
  }
  EXPECT_EQ(calls("bandCoupon").size(), 4u);
  // A tap on a button while typing ends the typing first.
  zt::type(screen->textField(), "X");
  screen->btnClick(*std::static_pointer_cast<ui::Button>(zt::findTag(screen->view(), Screen::RedeemTag)));
  EXPECT_FALSE(screen->textField()->isFirstResponder());
}

TEST_F(CouponTabTest, Snapshot) {
  screen->setActivityInfo(standinActivity());
  writeSnapshot(screen->view(), "live-coupons.png");
  screen->scrollView()->setContentOffset({0, 150});
  writeSnapshot(screen->view(), "live-coupons-share.png");
}

}  // namespace coupon_tab
