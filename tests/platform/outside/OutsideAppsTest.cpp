/*
 * Tests two share libraries from both ends: answer URLs are handed straight to handleOpenURL, and
 * requests are sent whose answers come back as URLs through the application's delegate. Both
 * libraries are reached through static calls, so the fixture registers them before each test and
 * resets them afterwards. An answer does not arrive during the send; a test runs settle() before
 * it reads the delegate's urls. Callbacks and URLs are kept as plain lines, so a whole exchange
 * compares as one list of strings.
 */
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

// Doubles as the scheme of the answer URLs: WXApi's is this id as it stands, WeiboSDK's is "wb"
// and the key, here wb1234567890.
const std::string kAppId = "wx0123456789abcdef";
const std::string kAppKey = "1234567890";

// What the libraries hand their delegates, as lines.
class Recorder : public outside::WXApiDelegate, public outside::WeiboSDKDelegate {
 public:
  std::vector<std::string> calls;
  void onReq(const outside::WXReq& req) override { calls.push_back("wx request " + req.kind); }
  void onResp(const WXResp& resp) override {
    // Indexed by the number of resp.kind, so the order must stay that of the WXResp::Kind
    // enumerators.
    static const char* kinds[] = {"share", "pay", "auth", "other"};
    // The code is added only when there is one: "wx auth 0 a+b c" with it, "wx pay -1" without.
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
    // The source goes first and must hold no space, as the authorisation test cuts at the first
    // space to get the URL back.
    urls.push_back(source + " " + url);
    return true;
  }
};

class OutsideAppsTest : public zt::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // reset() in TearDown drops the registration, and an unregistered library takes no URL and
    // sends nothing, so each test registers anew.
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
  // The taken rows fix what is tolerated: a scheme in capitals, a slash after the host, extra
  // parameters, and a Weibo request without a kind. In a code, %2B becomes "+" and a bare "+" a
  // space, so a%2Bb+c reads "a+b c". The refused rows need a whole number that fits as errCode,
  // complete percent escapes, a known host and "://".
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
    // WeiboSDK is asked only when WXApi refuses, so one call in the recorder is the work of a
    // single library.
    bool taken = WXApi::handleOpenURL(c.url, &recorder) || WeiboSDK::handleOpenURL(c.url, &recorder);
    EXPECT_EQ(taken, c.taken);
    // A refused URL must also leave the recorder empty: an answer found malformed halfway may not
    // reach the delegate.
    EXPECT_EQ(recorder.calls, c.taken ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
  // Not registered: nothing is taken.
  WXApi::reset();
  Recorder recorder;
  // The same URL as the first row, which was taken, so only the lost registration can explain the
  // refusal.
  EXPECT_FALSE(WXApi::handleOpenURL(kAppId + "://share?errCode=0", &recorder));
}

TEST_F(OutsideAppsTest, TheAppsRecordWhatTheyWereSentAndAnswerThroughTheApplication) {
  outside::SendMessageToWXReq wx;
  wx.text = "标题";
  wx.scene = 1;
  wx.message.title = "标题";
  wx.message.description = "说明";
  // The length is given because these are bytes, not text: 2 + 5 = 7. The image below needs it, as
  // its zero byte would otherwise end the string after 7 of its 12 bytes.
  wx.message.thumbData = std::string("\xff\xd8thumb", 7);
  wx.message.object = outside::WXMediaMessage::Object::WebPage;
  wx.message.webpageUrl = "https://zevo.invalid/p/1";
  // Comes back as errCode=-2 in the URL below; no answer is set for Weibo, which reports 0.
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
  // Setting text does not set bText; the record keeps the request as it was filled in.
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

TEST_F(OutsideAppsTest, AnAuthorisationIsRecordedAndAnsweredWithItsStateAndACode) {
  class AuthRecorder : public outside::WXApiDelegate {
   public:
    // Keeps whole responses, since Recorder's lines leave out the state.
    std::vector<WXResp> answers;
    void onResp(const WXResp& resp) override { answers.push_back(resp); }
  };
  struct Case {
    int answer;
    std::string code;  // set in the app; empty: a new random one
    std::string state;
  };
  // The first row puts "&", "=" and "%" in code and state, which would break the query if not
  // escaped. "0744" must keep its leading zero, so a state travels as text. The last row sets a
  // code but refuses, and the code must not be given out.
  const Case cases[] = {{0, "a&b=c%d", "s=1&t"}, {0, "", "0744"}, {-2, "", "s2"}, {-4, "x", "s3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // The delegate lives through all rounds, and each round expects exactly one URL.
    delegate->urls.clear();
    WXApi::setAuthAnswer(c.answer);
    WXApi::setAuthCode(c.code);
    ASSERT_TRUE(WXApi::sendReq(outside::SendAuthReq{"snsapi_userinfo,snsapi_base", c.state}));
    settle();
    ASSERT_EQ(delegate->urls.size(), 1u);
    const std::string url = delegate->urls[0].substr(delegate->urls[0].find(' ') + 1);
    AuthRecorder recorder;
    // The delegate only records the URL, so the test passes it on to the library itself.
    ASSERT_TRUE(WXApi::handleOpenURL(url, &recorder)) << url;
    ASSERT_EQ(recorder.answers.size(), 1u);
    const WXResp& resp = recorder.answers[0];
    EXPECT_EQ(resp.kind, WXResp::Kind::Auth);
    EXPECT_EQ(resp.errCode, c.answer);
    EXPECT_EQ(resp.state, c.state);
    if (c.answer != 0)
      EXPECT_EQ(resp.code, "");
    else if (!c.code.empty())
      EXPECT_EQ(resp.code, c.code);
    else
      EXPECT_EQ(resp.code.size(), 32u);
    // The newest request is the last one; refused authorisations are recorded like granted ones,
    // hence 4 after the loop.
    EXPECT_EQ(WXApi::authRequests().back().state, c.state);
    EXPECT_EQ(WXApi::authRequests().back().scope, "snsapi_userinfo,snsapi_base");
  }
  EXPECT_EQ(WXApi::authRequests().size(), 4u);
  EXPECT_TRUE(WXApi::sentRequests().empty()) << "an authorisation is no share";
}

TEST_F(OutsideAppsTest, AMissingOrUnregisteredAppTakesNothing) {
  EXPECT_TRUE(WXApi::isWXAppInstalled());
  EXPECT_TRUE(WeiboSDK::isCanShareInWeiboAPP());
  WXApi::setInstalled(false);
  WeiboSDK::setCanShare(false);
  EXPECT_FALSE(WXApi::isWXAppSupportApi());
  // Being installed and being able to share are separate settings: only the second was switched
  // off.
  EXPECT_TRUE(WeiboSDK::isWeiboAppInstalled());
  EXPECT_FALSE(WXApi::sendReq(outside::SendMessageToWXReq{}));
  EXPECT_FALSE(WXApi::sendReq(outside::SendAuthReq{"snsapi_userinfo", "s1"}));
  EXPECT_FALSE(WeiboSDK::sendRequest({}));
  // Puts the app back, so that it is no longer the reason for a refusal; reset() then takes the
  // registration away.
  WXApi::setInstalled(true);
  WXApi::reset();
  EXPECT_FALSE(WXApi::sendReq(outside::SendMessageToWXReq{}));
  EXPECT_FALSE(WXApi::sendReq(outside::SendAuthReq{"snsapi_userinfo", "s1"}));
  // Gives a late answer its chance to arrive; without this the empty list would prove nothing.
  settle();
  EXPECT_TRUE(delegate->urls.empty());
  EXPECT_TRUE(WXApi::sentRequests().empty());
  EXPECT_TRUE(WXApi::authRequests().empty());
  EXPECT_TRUE(WeiboSDK::sentRequests().empty());
}

}  // namespace
