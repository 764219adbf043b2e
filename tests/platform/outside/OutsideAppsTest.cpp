#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/outside/WXApi.hpp"
#include "platform/outside/WeiboSDK.hpp"
#include "platform/ui/Application.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using outside::WeiboSDK;
using outside::WXApi;
using outside::WXResp;

const std::string kAppId = "wx0123456789abcdef";
const std::string kAppKey = "1234567890";

// What the libraries hand their delegates, as lines.
class Recorder : public outside::WXApiDelegate, public outside::WeiboSDKDelegate {
 public:
  std::vector<std::string> calls;
  void onReq(const outside::WXReq& req) override { calls.push_back("wx request " + req.kind); }
  void onResp(const WXResp& resp) override {
    static const char* kinds[] = {"share", "pay", "auth", "other"};
    calls.push_back(std::string("wx ") + kinds[static_cast<int>(resp.kind)] + " " +
                    std::to_string(resp.errCode) + (resp.code.empty() ? "" : " " + resp.code));
  }
  void didReceiveWeiboRequest(const outside::WBRequest& r) override {
    calls.push_back("wb request " + r.kind);
  }
  void didReceiveWeiboResponse(const outside::WBResponse& r) override {
    calls.push_back("wb " + std::to_string(r.statusCode));
  }
};

// The URLs the application was handed, with the program that sent them.
class UrlDelegate : public ui::ApplicationDelegate {
 public:
  std::vector<std::string> urls;
  bool openURL(ui::Application&, const std::string& url, const std::string& source,
               const fnd::Json&) override {
    urls.push_back(source + " " + url);
    return true;
  }
};

class OutsideAppsTest : public zt::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    WXApi::registerApp(kAppId);
    WeiboSDK::registerApp(kAppKey);
    ui::Application::shared().setDelegate(delegate);
  }
  void TearDown() override {
    WXApi::reset();
    WeiboSDK::reset();
    UiTest::TearDown();
  }
  std::shared_ptr<UrlDelegate> delegate = std::make_shared<UrlDelegate>();
};

TEST_F(OutsideAppsTest, AnswerUrlsReachTheDelegateOnlyWhenWellFormed) {
  struct Case {
    std::string url;
    bool taken;
    std::string call;
  };
  const std::vector<Case> cases = {
      {kAppId + "://share?errCode=0", true, "wx share 0"},
      {"WX0123456789ABCDEF://share?errCode=-2", true, "wx share -2"},
      {kAppId + "://pay/?errCode=-1&returnKey=", true, "wx pay -1"},
      {kAppId + "://oauth?errCode=0&code=a%2Bb+c", true, "wx auth 0 a+b c"},
      {kAppId + "://launch?errCode=-3", true, "wx other -3"},
      {kAppId + "://request?kind=show", true, "wx request show"},
      {"wb" + kAppKey + "://response?statusCode=-1", true, "wb -1"},
      {"wb" + kAppKey + "://request", true, "wb request "},
      // Foreign or malformed: nobody is called.
      {"wx9999999999999999://share?errCode=0", false, ""},
      {"https://example.invalid/share?errCode=0", false, ""},
      {kAppId + "://share", false, ""},
      {kAppId + "://share?errCode=", false, ""},
      {kAppId + "://share?errCode=1x", false, ""},
      {kAppId + "://share?errCode=99999999999", false, ""},
      {kAppId + "://oauth?errCode=0&code=%zz", false, ""},
      {kAppId + "://oauth?errCode=0&code=%2", false, ""},
      {kAppId + "://?errCode=0", false, ""},
      {kAppId + "://refund?errCode=0", false, ""},
      {kAppId + ":share?errCode=0", false, ""},
      {"wb" + kAppKey + "://response?statusCode=ok", false, ""},
      {"wb" + kAppKey + "://answer?statusCode=0", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    Recorder recorder;
    bool taken = WXApi::handleOpenURL(c.url, &recorder) || WeiboSDK::handleOpenURL(c.url, &recorder);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(recorder.calls, c.taken ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
  // Not registered: nothing is taken.
  WXApi::reset();
  Recorder recorder;
  EXPECT_FALSE(WXApi::handleOpenURL(kAppId + "://share?errCode=0", &recorder));
}

TEST_F(OutsideAppsTest, TheAppsRecordWhatTheyWereSentAndAnswerThroughTheApplication) {
  outside::SendMessageToWXReq wx;
  wx.text = "标题";
  wx.scene = 1;
  wx.message.title = "标题";
  wx.message.description = "说明";
  wx.message.thumbData = std::string("\xff\xd8thumb", 7);
  wx.message.object = outside::WXMediaMessage::Object::WebPage;
  wx.message.webpageUrl = "https://zevo.invalid/p/1";
  WXApi::setShareAnswer(-2);
  ASSERT_TRUE(WXApi::sendReq(wx));

  outside::WBSendMessageToWeiboRequest wb;
  wb.message.text = "标题https://zevo.invalid/p/1";
  wb.message.imageData = std::string("\xff\xd8image\0data", 12);
  ASSERT_TRUE(WeiboSDK::sendRequest(wb));
  EXPECT_TRUE(delegate->urls.empty()) << "the answers come on a later turn";
  settle();

  EXPECT_EQ(delegate->urls,
            (std::vector<std::string>{"zevo.outside.wechat " + kAppId + "://share?errCode=-2",
                                      "zevo.outside.weibo wb" + kAppKey + "://response?statusCode=0"}));
  auto sent = WXApi::sentRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].scene, 1);
  EXPECT_EQ(sent[0].text, "标题");
  EXPECT_FALSE(sent[0].bText);
  EXPECT_EQ(sent[0].message.description, "说明");
  EXPECT_EQ(sent[0].message.thumbData, wx.message.thumbData);
  EXPECT_EQ(sent[0].message.object, outside::WXMediaMessage::Object::WebPage);
  EXPECT_EQ(sent[0].message.webpageUrl, wx.message.webpageUrl);
  auto sentWb = WeiboSDK::sentRequests();
  ASSERT_EQ(sentWb.size(), 1u);
  EXPECT_EQ(sentWb[0].message.text, wb.message.text);
  EXPECT_EQ(sentWb[0].message.imageData, wb.message.imageData);
  EXPECT_FALSE(sentWb[0].message.mediaObject);
  EXPECT_TRUE(std::filesystem::exists(home() / "Library/Outside/WeChat/sent/1-thumb.jpg"));
}

TEST_F(OutsideAppsTest, AMissingOrUnregisteredAppTakesNothing) {
  EXPECT_TRUE(WXApi::isWXAppInstalled());
  EXPECT_TRUE(WeiboSDK::isCanShareInWeiboAPP());
  WXApi::setInstalled(false);
  WeiboSDK::setCanShare(false);
  EXPECT_FALSE(WXApi::isWXAppSupportApi());
  EXPECT_TRUE(WeiboSDK::isWeiboAppInstalled());
  EXPECT_FALSE(WXApi::sendReq({}));
  EXPECT_FALSE(WeiboSDK::sendRequest({}));
  WXApi::setInstalled(true);
  WXApi::reset();
  EXPECT_FALSE(WXApi::sendReq({}));
  settle();
  EXPECT_TRUE(delegate->urls.empty());
  EXPECT_TRUE(WXApi::sentRequests().empty());
  EXPECT_TRUE(WeiboSDK::sentRequests().empty());
}

}  // namespace
