/*
 * Checks how a list of share items becomes a WeChat or Weibo request, and how the app's answer
 * comes back as a notification or an alert. On the way out an activity is asked whether it can
 * perform, is prepared with the items and then performs, after which the request is read from the
 * SDK class. On the way back a URL goes through the application's delegate to the two handlers,
 * and the fixture writes down each notification it observes as a line of text. The SDK classes
 * hold their state statically, so it is reset after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/outside/WXApi.hpp"
#include "platform/outside/WeiboSDK.hpp"
#include "platform/ui/Application.hpp"
#include "src/detail/ShareImageData.hpp"
#include "src/detail/ShareSettings.hpp"
#include "src/detail/SinaWeiboActivity.hpp"
#include "src/detail/SinaWeiboActivityHandler.hpp"
#include "src/detail/UIActivityDescription.hpp"
#include "src/detail/UIActivityObjectID.hpp"
#include "src/detail/UIActivityTitle.hpp"
#include "src/detail/WeixinActivityHandler.hpp"
#include "src/detail/WeixinSessionActivity.hpp"
#include "src/detail/WeixinTimelineActivity.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using outside::WeiboSDK;
using outside::WXApi;
using outside::WXResp;

// Builds an opaque picture of four bytes a pixel. The first byte varies with the position,
// repeating every 251 pixels, so the picture is not one flat colour. Width and height are in
// pixels: 200 x 100 at scale 2 is 100 x 50 points. A size of 0 x 0 gives an empty buffer, which
// the thumbnail test uses.
ui::ImageRef picture(int w, int h, double scale = 1) {
  std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<std::uint8_t>(i % 251);
    px[i + 1] = 90;
    px[i + 2] = 200;
    px[i + 3] = 255;
  }
  return ui::Image::fromPixels(w, h, std::move(px), scale);
}

// The incoming-URL path of the application: the Weibo handler first, then the WeChat one.
class HandlerDelegate : public ui::ApplicationDelegate {
 public:
  // The second handler is asked only when the first returns false. False from both is the result
  // deliverURL() gives for a URL that belongs to neither.
  bool openURL(ui::Application&, const std::string& url, const std::string&, const fnd::Json&) override {
    return SinaWeiboActivityHandler::defaultHandler().openURL(url) ||
           WeixinActivityHandler::defaultHandler().openURL(url);
  }
};

class ShareTest : public zt::UiTest {
 protected:
  // The apps are registered and the delegate is set before a test can share or deliver anything.
  // The four observers append to one list, so a test can compare both which notifications came and
  // in what order.
  void SetUp() override {
    UiTest::SetUp();
    settings = ShareSettings::current();
    ShareSettings::registerApps();
    ui::Application::shared().setDelegate(std::make_shared<HandlerDelegate>());
    for (const char* name :
         {kShareSuccessNotification, kShareFailedNotification, kWechatPayValidation, houQuCode})
      observers.add(name, [this](const fnd::Notification& n) { posted.push_back(describe(n)); });
  }
  // The observers go first because their blocks hold this fixture's pointer. The SDK resets then
  // undo the installed flags and prepared answers, which would otherwise carry over into the next
  // test.
  void TearDown() override {
    observers.clear();
    WXApi::reset();
    WeiboSDK::reset();
    UiTest::TearDown();
  }

  // A notification as a line: its name, then its user info's result or its text object.
  static std::string describe(const fnd::Notification& n) {
    // Parts that are absent add nothing, so a share success is just its name, while a payment
    // reads "kWechatPayValidation result=1". An object that is not a string makes the cast give
    // null and is passed over. A state that is present but empty still adds " state=", which keeps
    // it apart from no state at all.
    std::string line = n.name;
    if (auto result = fnd::json::string(n.userInfo, "result")) line += " result=" + *result;
    if (auto text = std::any_cast<std::string>(&n.object)) line += " " + *text;
    if (auto state = fnd::json::string(n.userInfo, "state")) line += " state=" + *state;
    return line;
  }

  ShareSettings settings;
  // Declared ahead of the items, whose initialiser reads it; members are initialised in the order
  // of their declaration.
  ui::ImageRef image = picture(640, 360);
  // The coupon screen's items: title text, picture, page, title item, description item.
  ui::ActivityItems items = {std::string("大片 0元抢拍"), image,
                             ui::ActivityURL{"https://zevo.invalid/item/7"},
                             std::make_shared<UIActivityTitle>("大片 0元抢拍"),
                             std::make_shared<UIActivityDescription>("限时抢拍，先到先得")};
  fnd::ObserverBag observers;
  std::vector<std::string> posted;
};

TEST_F(ShareTest, EachActivityTurnsTheItemsIntoItsMessage) {
  // Ignored and repeated kinds: the object id and the title item are passed over, the later
  // text and picture win.
  ui::ActivityItems shuffled = {std::string("旧标题"), picture(10, 10),
                                std::make_shared<UIActivityObjectID>("42")};
  shuffled.insert(shuffled.end(), items.begin(), items.end());

  WeixinSessionActivity session;
  WeixinTimelineActivity timeline;
  SinaWeiboActivity weibo;
  EXPECT_EQ(session.activityType(), "WeixinSessionActivity");
  EXPECT_EQ(timeline.activityTitle(), "微信朋友圈");
  EXPECT_EQ(weibo.activityTitle(), "新浪微博");
  EXPECT_EQ(SinaWeiboActivity::activityCategory(), ui::ActivityCategory::Share);
  std::vector<std::string> finished;
  for (ui::Activity* activity : std::vector<ui::Activity*>{&session, &timeline, &weibo}) {
    // The handler has to be in place before performActivity(). The list is compared without
    // settle(), so completion is reported during the call and means that the request was handed
    // over, not that the user finished sharing.
    activity->completionHandler = [&](const std::string& type, bool completed) {
      finished.push_back(type + (completed ? " done" : " not done"));
    };
    ASSERT_TRUE(activity->canPerformWithActivityItems(shuffled));
    activity->prepareWithActivityItems(shuffled);
    activity->performActivity();
  }
  EXPECT_EQ(finished, (std::vector<std::string>{"WeixinSessionActivity done", "WeixinTimelineActivity done",
                                                "SinaWeiboActivity done"}));
  EXPECT_EQ(timeline.desc(), "限时抢拍，先到先得");
  EXPECT_EQ(timeline.image(), image);

  auto sent = WXApi::sentRequests();
  ASSERT_EQ(sent.size(), 2u);
  // Scene 0 is the session and 1 the timeline. The numbers double as indexes because the loop
  // above performed the activities in that order.
  for (int scene : {0, 1}) {
    SCOPED_TRACE(scene);
    const auto& r = sent[static_cast<size_t>(scene)];
    EXPECT_EQ(r.scene, scene);
    EXPECT_EQ(r.text, "大片 0元抢拍");
    EXPECT_FALSE(r.bText);
    EXPECT_EQ(r.message.title, "大片 0元抢拍");
    EXPECT_EQ(r.message.description, "限时抢拍，先到先得");
    EXPECT_EQ(r.message.object, outside::WXMediaMessage::Object::WebPage);
    EXPECT_EQ(r.message.webpageUrl, "https://zevo.invalid/item/7");
    // The thumbnail is decoded again to measure it: 640 x 360 brought to a width of 100 gives a
    // height of 56.25, which becomes 56.
    auto thumb = ui::Image::fromData(r.message.thumbData);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->pixelWidth(), 100);
    EXPECT_EQ(thumb->pixelHeight(), 56);
  }
  auto sentWb = WeiboSDK::sentRequests();
  ASSERT_EQ(sentWb.size(), 1u);
  // Weibo gets the title and the address joined with nothing between them, and below it the
  // picture at its full size, not the thumbnail.
  EXPECT_EQ(sentWb[0].message.text, "大片 0元抢拍https://zevo.invalid/item/7");
  auto full = ui::Image::fromData(sentWb[0].message.imageData);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->pixelWidth(), 640);
  EXPECT_EQ(full->pixelHeight(), 360);
}

TEST_F(ShareTest, WithoutALinkThePictureItselfIsSent) {
  // The absence of an address item is what turns the message from a web page into an image, and
  // the picture then travels at its full 640 pixels.
  ui::ActivityItems pictureOnly = {std::string("剧照"), image};
  WeixinSessionActivity session;
  session.prepareWithActivityItems(pictureOnly);
  session.performActivity();
  auto sent = WXApi::sentRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message.object, outside::WXMediaMessage::Object::Image);
  EXPECT_EQ(ui::Image::fromData(sent[0].message.imageData)->pixelWidth(), 640);

  // Weibo's web-page form: a page object with the thumbnail, else the title with the picture.
  SinaWeiboActivity weibo;
  weibo.prepareWithActivityItems(items);
  outside::WBSendMessageToWeiboRequest page;
  weibo.setupForWebpageRequest(page);
  ASSERT_TRUE(page.message.mediaObject);
  EXPECT_EQ(page.message.mediaObject->objectID, "identifier");
  EXPECT_EQ(page.message.mediaObject->description, "限时抢拍，先到先得");
  EXPECT_EQ(ui::Image::fromData(page.message.mediaObject->thumbnailData)->pixelWidth(), 100);
  // The same activity is prepared a second time. The address and description of the first round
  // must be gone, or the request would still get a page object.
  weibo.prepareWithActivityItems(pictureOnly);
  outside::WBSendMessageToWeiboRequest plain;
  weibo.setupForWebpageRequest(plain);
  EXPECT_FALSE(plain.message.mediaObject);
  EXPECT_EQ(plain.message.text, "剧照");
  EXPECT_FALSE(plain.message.imageData.empty());
}

TEST_F(ShareTest, ThumbnailsAreAHundredPointsWideAndDecodeAsJpeg) {
  struct Case {
    ui::ImageRef image;
    int width, height;
  };
  // The height follows the width's ratio and is rounded: 20 * 100 / 30 is 66.7 and gives 67, so
  // small pictures are enlarged too. For 4000 x 10 the result would be 0.25, and the height is
  // held at 1 so that there is still a picture to encode.
  for (const auto& c : std::vector<Case>{{picture(640, 360), 100, 56},
                                         {picture(400, 1200), 100, 300},
                                         {picture(200, 100, 2), 100, 50},  // 100 x 50 points
                                         {picture(30, 20), 100, 67},
                                         {picture(4000, 10), 100, 1}}) {
    SCOPED_TRACE(c.image->pixelWidth());
    auto bytes = ShareImageData::thumbnailJpeg(c.image);
    ASSERT_GE(bytes.size(), 4u);
    // A JPEG stream starts with FF D8 FF and ends with FF D9. The size check before this keeps the
    // substring offsets within the data.
    EXPECT_EQ(bytes.substr(0, 3), std::string("\xff\xd8\xff", 3));
    EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\xff\xd9", 2));
    auto back = ui::Image::fromData(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelWidth(), c.width);
    EXPECT_EQ(back->pixelHeight(), c.height);
  }
  // A missing picture, one with no pixels and an activity that was never prepared all give empty
  // bytes, with no error and no division by a zero width.
  EXPECT_TRUE(ShareImageData::thumbnailJpeg(nullptr).empty());
  EXPECT_TRUE(ShareImageData::thumbnailJpeg(picture(0, 0)).empty());
  SinaWeiboActivity weibo;
  EXPECT_TRUE(weibo.getThumbImage().empty());
}

TEST_F(ShareTest, NothingToSendOrAnAppThatCannotShareDeclinesWithoutAnOffer) {
  // The null ImageRef is an item of the picture kind without a picture. It must not count as
  // something to send, so text and a description alone are declined.
  ui::ActivityItems textOnly = {std::string("标题"), std::make_shared<UIActivityDescription>("说明"),
                                ui::ImageRef{}};
  WeixinSessionActivity session;
  WeixinTimelineActivity timeline;
  SinaWeiboActivity weibo;
  for (ui::Activity* activity : std::vector<ui::Activity*>{&session, &timeline, &weibo})
    EXPECT_FALSE(activity->canPerformWithActivityItems(textOnly)) << activity->activityType();
  // The apps count as installed here but can't share. That is a different case from a missing app:
  // the answer is no, and no installation is offered.
  WXApi::setSupportsApi(false);
  WeiboSDK::setCanShare(false);
  EXPECT_FALSE(session.canPerformWithActivityItems(items));
  EXPECT_FALSE(weibo.canPerformWithActivityItems(items));
  // Pending work runs before the check, so an alert that was queued and not yet shown would be
  // caught.
  settle();
  EXPECT_FALSE(zt::visibleAlert());
}

TEST_F(ShareTest, AMissingAppIsOfferedForInstallation) {
  struct Case {
    std::shared_ptr<ui::Activity> activity;
    // Each case switches off its own app just before it is tried, so the Weibo case runs with
    // WeChat already gone and must still name Weibo in its alert.
    std::function<void()> uninstall;
    std::string title, store;
  };
  const std::vector<Case> cases = {
      {std::make_shared<WeixinTimelineActivity>(), [] { WXApi::setInstalled(false); }, "您未安装微信客户端",
       settings.wechatStoreUrl},
      {std::make_shared<SinaWeiboActivity>(), [] { WeiboSDK::setInstalled(false); }, "您未安装新浪微博客户端",
       settings.weiboStoreUrl},
  };
  // An empty store address would make the comparison below pass without saying anything.
  ASSERT_FALSE(settings.wechatStoreUrl.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    c.uninstall();
    // The same activity is asked twice, so the alert has to appear anew after it was cancelled.
    // Cancel opens nothing; install adds exactly one URL, the store page of that app.
    for (const std::string button : {"取消", "安装"}) {
      // The list is held by reference and its size by value, so growth after the tap shows up
      // against the earlier count.
      auto& opened = ui::Application::shared().openedURLs();
      const auto before = opened.size();
      EXPECT_FALSE(c.activity->canPerformWithActivityItems(items));
      auto alert = zt::visibleAlert();
      ASSERT_TRUE(alert);
      EXPECT_EQ(alert->title(), c.title);
      EXPECT_EQ(alert->message(), "是否前往安装");
      EXPECT_EQ(alert->tag(), kInstallAlertTag);
      ASSERT_TRUE(zt::tapAlertButton(button));
      settle();
      if (button == "安装") {
        ASSERT_EQ(opened.size(), before + 1);
        EXPECT_EQ(opened.back(), c.store);
      } else {
        EXPECT_EQ(opened.size(), before);
      }
    }
  }
  EXPECT_TRUE(WXApi::sentRequests().empty());
  EXPECT_TRUE(WeiboSDK::sentRequests().empty());
}

TEST_F(ShareTest, AnswersBecomeNotificationsAndAlerts) {
  // The prefixes are built from the registered ids, because a handler accepts only URLs of its own
  // app.
  const std::string wx = settings.wechatAppId + "://";
  const std::string wb = "wb" + settings.weiboAppKey + "://response?statusCode=";
  // An empty alert title stands for no alert at all.
  struct Case {
    std::string url;
    std::vector<std::string> posted;
    std::string alertTitle, alertMessage;
  };
  const std::string success = kShareSuccessNotification, failed = kShareFailedNotification;
  // A cancelled WeChat share is silent, while Weibo's -1 posts a failure and an alert. For a
  // payment only errCode 0 becomes result=1; -1 and -2 both give 0. A login posts its code only
  // when errCode is 0 and the code is not empty. The code "a&b=c" has to come back whole, so the
  // query must be split at its separators before the values are decoded.
  const std::vector<Case> cases = {
      {wb + "0", {success}, "", ""},
      {wb + "-1", {failed}, "微博", "[-1]已取消"},
      {wb + "-2", {failed}, "微博", "[-2]发送失败"},
      {wb + "-8", {failed}, "", ""},
      {wx + "share?errCode=0", {success}, "", ""},
      {wx + "share?errCode=-2", {}, "", ""},
      {wx + "share?errCode=-3", {}, "", ""},
      {wx + "pay?errCode=0", {"kWechatPayValidation result=1"}, "", ""},
      {wx + "pay?errCode=-2", {"kWechatPayValidation result=0"}, "", ""},
      {wx + "pay?errCode=-1", {"kWechatPayValidation result=0"}, "", ""},
      {wx + "oauth?errCode=0&code=0a1B2c", {"houQuCode 0a1B2c state="}, "", ""},
      {wx + "oauth?errCode=0&code=0a1B2c&state=9f3e", {"houQuCode 0a1B2c state=9f3e"}, "", ""},
      {WXApi::answerURL(WXResp::Kind::Auth, 0, "a&b=c", "s=1&t"), {"houQuCode a&b=c state=s=1&t"}, "", ""},
      {wx + "oauth?errCode=0", {}, "", ""},
      {wx + "oauth?errCode=0&code=&state=9f3e", {}, "", ""},
      {wx + "oauth?errCode=-2&state=9f3e", {}, "", ""},
      {wx + "oauth?errCode=-4&code=0a1B2c", {}, "", ""},
      {wx + "launch?errCode=-2", {failed}, "微信", "[-2]已取消"},
      {wx + "launch?errCode=-3", {failed}, "微信", "[-3]发送失败"},
      {wx + "launch?errCode=-5", {failed}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Notifications and alerts pile up across cases, so both are cleared, or one case would be
    // judged by what the previous one left.
    posted.clear();
    ui::AlertView::reset();
    // The URL counts as handled even where nothing is posted, as with a cancelled login: true
    // means that it was ours, not that it led to something.
    EXPECT_TRUE(ui::Application::shared().deliverURL(c.url, "test"));
    settle();
    EXPECT_EQ(posted, c.posted);
    auto alert = zt::visibleAlert();
    EXPECT_EQ(alert ? alert->title() + " " + alert->message() : "",
              c.alertTitle.empty() ? "" : c.alertTitle + " " + c.alertMessage);
    if (alert) {
      EXPECT_EQ(alert->buttonTitleAt(0), "确认");
    }
  }
}

TEST_F(ShareTest, ForeignOrMalformedUrlsAreLeftAlone) {
  // A URL is refused as a whole when its app id is not ours, its code is missing, or its code is
  // not entirely a number: "0x" fails although it starts with 0. The escape "%G1" can't be
  // decoded, so that login is refused despite its errCode of 0.
  for (const std::string& url :
       {std::string("https://zevo.invalid/?errCode=0"), settings.wechatAppId + "://share",
        settings.wechatAppId + "://share?errCode=zero", settings.wechatAppId + "://pay?errCode=0x",
        settings.wechatAppId + "://oauth?errCode=0&code=%G1", "wb" + settings.weiboAppKey + "://response",
        std::string("wb0000000000://response?statusCode=0"),
        std::string("wx0000000000000000://share?errCode=0"), std::string("ZEVOzevo://pay"),
        std::string("not a url")}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(ui::Application::shared().deliverURL(url));
  }
  settle();
  EXPECT_TRUE(posted.empty());
  EXPECT_FALSE(zt::visibleAlert());
}

TEST_F(ShareTest, AShareIsAnsweredByTheAppThroughTheIncomingUrl) {
  // The coupon screen's order: can perform, prepare, watch for success, perform.
  for (int answer : {-2, 0}) {
    SCOPED_TRACE(answer);
    posted.clear();
    // The answer is set before the request goes out, as the SDK class gives it in response to that
    // request.
    WXApi::setShareAnswer(answer);
    WeixinSessionActivity activity;
    ASSERT_TRUE(activity.canPerformWithActivityItems(items));
    activity.prepareWithActivityItems(items);
    activity.performActivity();
    EXPECT_TRUE(posted.empty()) << "the answer comes when the app hands control back";
    settle();
    // Answer -2 is a cancelled share and posts nothing; only 0 posts the success.
    EXPECT_EQ(posted,
              answer == 0 ? std::vector<std::string>{kShareSuccessNotification} : std::vector<std::string>{});
  }
  WeiboSDK::setShareAnswer(-1);
  SinaWeiboActivity weibo;
  weibo.prepareWithActivityItems(items);
  weibo.performActivity();
  settle();
  // The list still holds the success of the last WeChat round, so only its last entry is compared.
  EXPECT_EQ(posted.back(), kShareFailedNotification);
  ASSERT_TRUE(zt::visibleAlert());
  EXPECT_EQ(zt::visibleAlert()->message(), "[-1]已取消");
}

}  // namespace
