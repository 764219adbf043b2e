/*
 * Drives the application delegate through events that reach it from outside: network changes,
 * reminders, changes of the application's state, URLs from other programs and the end of the exit
 * animation. The fixture gives the delegate a window and a tab root and records five kinds of
 * notification in one list, which the tests clear and then compare with what an event should post.
 * The clock is manual, so hints and animations end when a test moves the time on. Payment URLs are
 * put together by free functions that sign a text with a test key, so that a test can alter the
 * text, the signature or the wrapping separately.
 */
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <thread>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/Reachability.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Pasteboard.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/detail/ShareSettings.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/shell/ShellTest.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace sht {
namespace {

// The application's delegate with a tab root, not launched (the application is inactive).
class AppEventsTest : public zt::ShellTest {
 protected:
  void SetUp() override {
    // SetUp and TearDown both name UiTest directly and pass over any override in ShellTest, so the
    // two calls must be changed as a pair.
    zt::UiTest::SetUp();
    useManualClock();
    DataCenter::resetSharedDataCenter();
    auto config = fnd::plist::readFile(zt::builtBundle() / "config.plist");
    ASSERT_TRUE(config.ok());
    config->update(zt::standinBundleSettings());
    DataCenter::sharedDataCenter().setConfigDic(*config);
    delegate = ZEVO_AppDelegate::make();
    ui::Application::shared().setDelegate(delegate);
    delegate->setWindow(window());
    root = std::make_shared<ZEVO_BaseViewController>();
    stack = ui::make<rotateNaviViewController>(root);
    auto tabs = std::make_shared<ZEVOTabBarController>();
    tabs->setViewControllers({stack});
    window()->setRootViewController(tabs);
    // The delegate gets the tab root separately from the window, so a test can take it away from
    // the delegate and leave the screens in place.
    delegate->setTabBarController(tabs);
    // Observers are added only after this, so that notifications caused by the set-up stay out of
    // the list.
    settle();
    for (const char* name :
         {ZEVO_AppDelegate::kNetworkNotification, ZEVO_AppDelegate::kFullScreenNotification,
          ZEVO_AppDelegate::kInterruptNotification, ZEVO_AppDelegate::kUpdateNotification,
          ZEVO_AppDelegate::kPaymentNotification})
      observers.add(name, [this](const fnd::Notification& n) { posted.push_back(n); });
  }
  void TearDown() override {
    hideHuds();
    zt::UiTest::TearDown();
  }
  std::vector<std::string> postedNames() const {
    std::vector<std::string> names;
    for (const auto& n : posted) names.push_back(n.name);
    return names;
  }
  // One payment notification with the result, or none for no result. A success names its
  // trade and amount, as the signed part gives them; a failure names nothing.
  void expectPayment(const char* result) {
    if (!result) {
      EXPECT_TRUE(posted.empty());
      return;
    }
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, ZEVO_AppDelegate::kPaymentNotification);
    const fnd::Json& info = posted[0].userInfo;
    EXPECT_EQ(info.value("result", ""), result);
    if (std::string(result) == "1") {
      EXPECT_FALSE(info.value("out_trade_no", "").empty());
      EXPECT_EQ(info.size(), 3u) << info.dump();
    } else {
      // Compares the whole object, so a trade number given along with a failure would be noticed.
      EXPECT_EQ(info, (fnd::Json{{"result", result}}));
    }
  }
  std::string hudText() {
    auto huds = ui::ProgressHUD::allHUDsForView(window());
    // No HUD and a HUD without text both give an empty string, which the network test reads as "no
    // hint".
    return huds.empty() ? "" : huds.back()->labelText();
  }

  std::shared_ptr<ZEVO_AppDelegate> delegate;
  std::shared_ptr<ZEVO_BaseViewController> root;
  std::shared_ptr<rotateNaviViewController> stack;
  std::vector<fnd::Notification> posted;
  fnd::ObserverBag observers;
};

TEST_F(AppEventsTest, NetworkChangesGiveAHintAndTheNotification) {
  struct Step {
    int status;
    const char* hint;  // empty: none
  };
  // The rows depend on their order, since the hint comes from the previous status as well as the
  // new one. 1, 3 and 4 all count as cellular, so going from 3 to 4 gives no hint, while a
  // repeated 0 gives its hint again.
  const Step steps[] = {
      {2, ""},                                // none → WLAN
      {3, ZEVO_AppDelegate::kCellularHint},   // WLAN → cellular
      {4, ""},                                // cellular → cellular
      {2, ZEVO_AppDelegate::kWLANHint},       // cellular → WLAN
      {0, ZEVO_AppDelegate::kNoNetworkHint},  // WLAN → none
      {0, ZEVO_AppDelegate::kNoNetworkHint},  // none again
      {1, ZEVO_AppDelegate::kCellularHint},   // none → cellular
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.status);
    // Longer than the 2.0 s that a hint stays, so the text read below belongs to this step.
    advance(3);
    posted.clear();
    int oldSeen = -1;
    // A new bag for each step, because its observer writes to this step's local and must not
    // outlive it.
    fnd::ObserverBag watch;
    watch.add(ZEVO_AppDelegate::kNetworkNotification,
              [&](const fnd::Notification&) { oldSeen = delegate->oldStatus(); });
    // The old status can be read only while the notification is being delivered. In the second row
    // observers see 2, and once the call has returned oldStatus is already 3.
    int previous = delegate->currentStatus();
    delegate->reachabilityChanged(fnd::Notification{"kNetworkReachabilityChangedNotification", step.status});
    EXPECT_EQ(hudText(), step.hint);
    ASSERT_EQ(posted.size(), 1u);
    // The notification must carry a plain int; the cast throws for another type.
    EXPECT_EQ(std::any_cast<int>(posted[0].object), step.status);
    EXPECT_EQ(oldSeen, previous) << "observers read the previous status from oldStatus";
    EXPECT_EQ(delegate->oldStatus(), step.status);
  }
  advance(2.1);
  EXPECT_EQ(hudText(), "") << "hints go after 2.0 s";
  advance(1);  // let the last fade end, so nothing of the HUD outlives the test
}

// Watching the network starts from the status it has then: the player's network actions must
// not take a working network for none until it first changes.
TEST_F(AppEventsTest, WatchingStartsFromTheNetworksStatus) {
  for (int status : {2, 3, 0}) {
    SCOPED_TRACE(status);
    // Set before watching begins, so in the first pass the delegate can learn the 2 only by asking
    // for the present status, not from a later change.
    fnd::Reachability::setStatus(status);
    settle();
    delegate->setTabBarController(nullptr);
    delegate->didGetToken();  // starts watching the network
    settle();
    EXPECT_EQ(delegate->currentStatus(), status);
  }
  // The status is static and would otherwise carry over into the next test.
  fnd::Reachability::reset();
}

// The network flapping, reported from the monitor's own thread: every change reaches the
// delegate on the main thread, in order, and the last one is what stays.
TEST_F(AppEventsTest, AFlappingNetworkIsFollowedChangeByChange) {
  delegate->setTabBarController(nullptr);
  delegate->didGetToken();  // starts watching the network
  settle();
  // Drops what the start of watching posted, so the list holds the flapping alone.
  posted.clear();
  std::vector<int> changes;
  // Read before the thread starts, since the first report is a change only if it differs from this
  // status.
  int last = fnd::Reachability::status();
  for (int i = 0; i < 60; ++i) {
    // Gives 3, 0, 2, 4, 1 over and over. Neighbours always differ, so only the first value can be
    // no change, and the sixtieth is 1. The thread below uses the same formula, and the two must
    // stay alike.
    int next = (i * 7 + 3) % 5;
    if (next != last) changes.push_back(next);
    last = next;
  }
  std::thread monitor([] {
    for (int i = 0; i < 60; ++i) fnd::Reachability::setStatus((i * 7 + 3) % 5);
  });
  // Joined before settling, so all sixty reports have been made when the main thread works through
  // them.
  monitor.join();
  settle();
  std::vector<int> seen;
  for (const auto& n : posted)
    if (n.name == ZEVO_AppDelegate::kNetworkNotification) seen.push_back(std::any_cast<int>(n.object));
  EXPECT_EQ(seen, changes);
  EXPECT_EQ(delegate->currentStatus(), last);
  EXPECT_EQ(delegate->oldStatus(), last);
  EXPECT_EQ(ui::ProgressHUD::allHUDsForView(window()).size(), 1u) << "one hint at a time";
  fnd::Reachability::reset();
}

// The live id gets the prefix "L-" so that the tests can tell it from the free live id: the first
// ends up in the media record, the second as the ticket's url.
fnd::Json reminderInfo(const std::string& freeLiveId, const std::string& title) {
  return {{"freeLiveId", freeLiveId},
          {"title", title},
          {"liveId", "L-" + freeLiveId},
          {"cover", "c.jpg"},
          {"contenProvider", "p"},
          {"productId", "110"},
          {"startTime", "2026-12-17 20:00:00"},
          {"endTime", "2026-12-17 21:00:00"}};
}

ui::LocalNotificationRef reminder(fnd::Json info) {
  auto n = std::make_shared<ui::LocalNotification>();
  // The date lies 60 s ahead of the clock. The tests hand the reminder over themselves and do not
  // wait for it to fire.
  n->fireDate = fnd::Clock::now() + std::chrono::seconds(60);
  n->alertBody = "开播了";
  n->userInfo = std::move(info);
  return n;
}

TEST_F(AppEventsTest, RemindersOpenTheLiveDetailOnTheSelectedTabOneAfterAnother) {
  auto& app = ui::Application::shared();
  auto first = reminder(reminderInfo("F1", "新闻联播"));
  auto second = reminder(reminderInfo("F2", "天气预报"));
  app.scheduleLocalNotification(first);
  app.scheduleLocalNotification(second);
  app.openNotification(first);
  // An active application opens no reminder, so it is made inactive again before the second one.
  app.resignActive();
  app.openNotification(second);
  finish();

  // The root and two details. The loop below indexes positions 1 and 2, so a wrong count has to
  // stop the test.
  ASSERT_EQ(stack->viewControllers().size(), 3u) << "the second detail opens on top of the first";
  for (int i : {1, 2}) {
    auto detail = std::dynamic_pointer_cast<AirPortPlayPlaceholderScreen>(stack->viewControllers()[i]);
    ASSERT_TRUE(detail);
    auto ticket = detail->ticket();
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->url(), i == 1 ? "F1" : "F2");
    EXPECT_EQ(ticket->playtype(), 0u);
    EXPECT_EQ(ticket->clickProgram(), "1");
    EXPECT_EQ(ticket->title(), i == 1 ? "新闻联播" : "天气预报");
    // The ticket holds its media record under a general type; the cast checks that a live record
    // was made from the reminder.
    auto record = std::dynamic_pointer_cast<LiveMediaInfo>(ticket->mediaInfo());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->liveId(), i == 1 ? "L-F1" : "L-F2");
    EXPECT_EQ(record->pic_url(), "c.jpg");
    EXPECT_EQ(record->productID(), "110");
  }
  EXPECT_TRUE(app.scheduledLocalNotifications().empty()) << "handled reminders are cancelled";
  auto names = postedNames();
  // One full-screen notification for each reminder opened.
  EXPECT_EQ(std::count(names.begin(), names.end(), "fullScreen"), 2);
}

TEST_F(AppEventsTest, RemindersThatOpenNothing) {
  auto& app = ui::Application::shared();
  // Active: nothing opens and the reminder stays.
  app.becomeActive();
  auto active = reminder(reminderInfo("F1", "A"));
  app.scheduleLocalNotification(active);
  // Despite its name, this method of the delegate handles a reminder that has come due: it opens
  // the detail and cancels the reminder. The application's method of the same name is the one that
  // plans it.
  delegate->scheduleLocalNotification(active);
  EXPECT_EQ(app.scheduledLocalNotifications().size(), 1u);
  app.resignActive();
  // Without user information: cancelled, nothing opened.
  delegate->scheduleLocalNotification(active);
  auto empty = reminder(nullptr);
  app.scheduleLocalNotification(empty);
  delegate->scheduleLocalNotification(empty);
  // A null reminder must be ignored.
  delegate->scheduleLocalNotification(nullptr);
  EXPECT_TRUE(app.scheduledLocalNotifications().empty());
  // Without a tab root (the device log-in is still refused): nothing opens, later ones still can.
  delegate->setTabBarController(nullptr);
  delegate->scheduleLocalNotification(reminder(reminderInfo("F2", "B")));
  finish();
  // The stack is still held by the fixture, so it can be checked although the delegate no longer
  // has a tab root.
  EXPECT_EQ(stack->viewControllers().size(), 2u) << "only the one with information and a root opened";
}

// A screen with a panel over the window opens the reminder only once it has hidden the panel.
class PanelScreen : public ZEVO_BaseViewController, public AirPortPanelScreen {
 public:
  // Only keeps the block. The panel counts as hidden when the test calls it, so the test decides
  // how long a reminder has to wait.
  void dismissViewFromWindow(std::function<void()> done) override { pending = std::move(done); }
  std::function<void()> pending;
};

TEST_F(AppEventsTest, APanelIsHiddenBeforeTheReminderOpensAndLaterRemindersWait) {
  auto panel = std::make_shared<PanelScreen>();
  stack->pushViewController(panel, false);
  finish();
  delegate->scheduleLocalNotification(reminder(reminderInfo("F1", "A")));
  delegate->scheduleLocalNotification(reminder(reminderInfo("F2", "B")));
  finish();
  // Both reminders have been handed over, but while the panel is up neither detail may cover it.
  EXPECT_EQ(stack->topViewController(), panel);
  ASSERT_TRUE(panel->pending);
  // Moved out before the call, so that a new request to hide the panel cannot overwrite the
  // function while it runs.
  auto done = std::move(panel->pending);
  done();
  finish();
  // The root, the panel, F1 and F2. One hiding is enough for both: when F2 has its turn, F1's
  // detail is on top and not the panel.
  ASSERT_EQ(stack->viewControllers().size(), 4u);
  EXPECT_EQ(std::dynamic_pointer_cast<ZEVO_BaseViewController>(stack->viewControllers()[2])->ticket()->url(),
            "F1");
  EXPECT_EQ(std::dynamic_pointer_cast<ZEVO_BaseViewController>(stack->viewControllers()[3])->ticket()->url(),
            "F2");
}

TEST_F(AppEventsTest, APanelThatDropsItsBlockHoldsUpNoLaterReminder) {
  auto panel = std::make_shared<PanelScreen>();
  stack->pushViewController(panel, false);
  finish();
  delegate->scheduleLocalNotification(reminder(reminderInfo("F1", "A")));
  delegate->scheduleLocalNotification(reminder(reminderInfo("F2", "B")));
  finish();
  ASSERT_TRUE(panel->pending);
  // Destroys the block without running it. F1 is given up with it, but the queue must move on to
  // F2.
  panel->pending = nullptr;  // never called
  finish();
  ASSERT_TRUE(panel->pending) << "the second reminder asks the panel in its turn";
  auto done = std::move(panel->pending);
  done();
  finish();
  // The root, the panel and F2; F1 never opens.
  ASSERT_EQ(stack->viewControllers().size(), 3u);
  EXPECT_EQ(std::dynamic_pointer_cast<ZEVO_BaseViewController>(stack->topViewController())->ticket()->url(),
            "F2");
}

TEST_F(AppEventsTest, LifeCycleNotificationsHoldBackDuringAPurchaseAndTheBackgroundEmptiesThePasteboard) {
  auto& app = ui::Application::shared();
  auto& defaults = fnd::UserDefaults::standard();
  for (bool purchasing : {false, true}) {
    SCOPED_TRACE(purchasing);
    // The flag lies in the shared user defaults, where the delegate looks it up. It is set before
    // the application changes state and cleared again after the loop.
    defaults.setBool(ZEVO_AppDelegate::kIapPurchasingKey, purchasing);
    posted.clear();
    app.becomeActive();
    app.resignActive();
    if (purchasing) {
      // A purchase holds back only the two interruption notifications; the update on activation
      // still goes out.
      EXPECT_EQ(postedNames(), std::vector<std::string>{"updatef5"});
    } else {
      // Stops on a wrong list, since the next lines read entries 1 and 2.
      ASSERT_EQ(postedNames(), (std::vector<std::string>{"updatef5", "VideoPlayerVideoIntertuptNotification",
                                                         "VideoPlayerVideoIntertuptNotification"}));
      // The object tells the direction: true for becoming active, false for resigning.
      EXPECT_TRUE(std::any_cast<bool>(posted[1].object));
      EXPECT_FALSE(std::any_cast<bool>(posted[2].object));
    }
  }
  defaults.setBool(ZEVO_AppDelegate::kIapPurchasingKey, false);
  delegate->setFormLocalNotification(true);
  posted.clear();
  app.becomeActive();
  app.resignActive();
  // The two are the update and the interruption notification of the activation.
  EXPECT_EQ(posted.size(), 2u) << "resigning while a reminder is handled posts nothing";

  // Text that looks copied from another program: entering the background empties the pasteboard
  // whatever its source.
  ui::Pasteboard::general().setString("从别的程序复制");
  app.becomeActive();
  app.enterBackground();
  EXPECT_TRUE(ui::Pasteboard::general().items().empty());
  EXPECT_FALSE(ui::Pasteboard::general().string());
}

// Signs the payment result's part with the test key of the payment service.
std::string signWithTestKey(const std::string& text) {
  auto pem = fnd::readFile(zt::fixture("payment/payment_service_key.pem"));
  EXPECT_TRUE(pem);
  // The BIO reads the key text in place, so pem has to live until BIO_free. The parsed key does
  // not depend on the BIO and is freed separately at the end.
  BIO* bio = BIO_new_mem_buf(pem->data(), static_cast<int>(pem->size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  std::size_t length = 0;
  EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, key);
  EVP_DigestSignUpdate(ctx, text.data(), text.size());
  // With a null buffer this call only reports the largest possible size. The second call signs and
  // sets the real length, to which the result is then cut.
  EVP_DigestSignFinal(ctx, nullptr, &length);
  std::string signature(length, '\0');
  EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length);
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(key);
  return fnd::base64Encode(signature.substr(0, length));
}

std::string percentEncoded(const std::string& text) {
  std::string out;
  static const char* hex = "0123456789ABCDEF";
  // The byte must be unsigned: from 0x80 up a signed char could be negative, which is not valid
  // for isalnum and would give a negative index after the shift.
  for (unsigned char c : text) {
    if (std::isalnum(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// A payment return URL with the status and a result whose signature is `sign`.
std::string paymentURL(const std::string& host, int status, const std::string& signedPart,
                       const std::string& sign, const std::string& scheme = "ZEVOzevo") {
  // The signature is encoded here and once more with the whole result, so "=" becomes "%3D" and
  // then "%253D". Undoing the outer layer leaves the signature still encoded, and it needs a
  // decoding of its own before the base64 is read.
  std::string result = "resultStatus={" + std::to_string(status) + "};memo={};result={" + signedPart +
                       "&sign_type=\"RSA\"&sign=\"" + percentEncoded(sign) + "\"}";
  return scheme + "://" + host + "/?" + percentEncoded(result);
}

// The signed part of a payment result for a trade.
std::string order(const std::string& trade, const char* success = "true") {
  // The quotes belong to the signed text. The signature covers these exact bytes, so another order
  // of items or another amount needs a new one.
  return "partner=\"2088\"&out_trade_no=\"" + trade + "\"&total_fee=\"1.00\"&success=\"" + success + "\"";
}

TEST_F(AppEventsTest, IncomingURLsGoToWeiboThenWeChatAndPaymentsCountOnlyWhenSigned) {
  ShareSettings::registerApps();
  auto settings = ShareSettings::current();
  auto& app = ui::Application::shared();
  // The variable hides the function of the same name, so the call has to be qualified here and
  // below.
  const std::string order = sht::order("T1");
  const std::string good = signWithTestKey(order);
  struct Case {
    const char* name;
    std::string url;
    bool answer;
    const char* result;  // null: no payment notification
  };
  // The answer and the payment result are separate: Weibo and WeChat answers are taken with true,
  // while a payment gives false even when it counts. The forged amount carries the genuine
  // signature of the 1.00 order over a text that says 0.01. A good signature does not help when
  // the status is 6001.
  const Case cases[] = {
      {"weibo answer", "wb" + settings.weiboAppKey + "://response?statusCode=0", true, nullptr},
      {"wechat answer", settings.wechatAppId + "://share?errCode=0", true, nullptr},
      {"foreign", "other://share?errCode=0", false, nullptr},
      {"signed payment", paymentURL("safepay", 9000, order, good), false, "1"},
      {"unsigned payment",
       "ZEVOzevo://safepay/?" + percentEncoded("resultStatus={9000};memo={};result={" + order + "}"), false,
       "0"},
      {"forged amount",
       paymentURL("safepay", 9000, "partner=\"2088\"&out_trade_no=\"T1\"&total_fee=\"0.01\"&success=\"true\"",
                  good),
       false, "0"},
      {"forged signature", paymentURL("safepay", 9000, order, fnd::base64Encode(std::string(128, 'x'))),
       false, "0"},
      {"cancelled", paymentURL("safepay", 6001, order, good), false, "0"},
      {"unreadable", "ZEVOzevo://safepay/?%zz", false, "0"},
      {"host only begins with safepay", paymentURL("safepayx", 9000, order, good), false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    posted.clear();
    EXPECT_EQ(app.deliverURL(c.url, "com.outside.app"), c.answer);
    expectPayment(c.result);
  }
  posted.clear();
  // This entry point answers true for a payment, unlike the delivery above. It uses a new trade
  // because T1 has already been counted and would give "0".
  EXPECT_TRUE(delegate->handleOpenURL(
      app, paymentURL("safepay", 9000, sht::order("T2"), signWithTestKey(sht::order("T2")))));
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].userInfo["result"], "1");
  EXPECT_EQ(posted[0].userInfo["out_trade_no"], "T2");
}

// Only the signed part decides: it must report success, of a trade not counted before, and
// arrive through the program's own scheme.
TEST_F(AppEventsTest, APaymentCountsOnceAndOnlyWhenItsSignedPartReportsSuccess) {
  auto& app = ui::Application::shared();
  // Signs whatever text it is given, so each row built with it has a genuine signature and a
  // refusal comes from what the text says or from its repetition.
  auto signedURL = [](const std::string& part) {
    return paymentURL("safepay", 9000, part, signWithTestKey(part));
  };
  struct Case {
    const char* name;
    std::string url;
    const char* result;  // null: no payment notification
  };
  // The rows run in order against one delegate: P1 counts the first time and is refused twice
  // after that, while P2 still counts. A foreign scheme is no payment return at all and posts
  // nothing. The scheme is compared without regard to capitals.
  const Case cases[] = {
      {"failed order, signed", signedURL(order("F1", "false")), "0"},
      {"no success item", signedURL("partner=\"2088\"&out_trade_no=\"F2\""), "0"},
      {"no trade", signedURL("partner=\"2088\"&success=\"true\""), "0"},
      {"signature over an empty text", signedURL(""), "0"},
      {"paid", signedURL(order("P1")), "1"},
      {"the same result again", signedURL(order("P1")), "0"},
      {"and a third time", signedURL(order("P1")), "0"},
      {"another trade", signedURL(order("P2")), "1"},
      {"another scheme", paymentURL("safepay", 9000, order("P3"), signWithTestKey(order("P3")), "evil"),
       nullptr},
      {"the own scheme in other letters",
       paymentURL("safepay", 9000, order("P4"), signWithTestKey(order("P4")), "zevozevo"), "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    posted.clear();
    app.deliverURL(c.url, "com.outside.app");
    expectPayment(c.result);
  }
}

// The shipped bundle trusts no payment key: a result signed with the repository's test key is
// not a payment there.
TEST_F(AppEventsTest, TheShippedBundleTrustsNoPaymentKey) {
  auto shipped = fnd::plist::readFile(zt::builtBundle() / "config.plist");
  ASSERT_TRUE(shipped.ok());
  DataCenter::sharedDataCenter().setConfigDic(*shipped);
  auto& app = ui::Application::shared();
  app.deliverURL(paymentURL("safepay", 9000, order("S1"), signWithTestKey(order("S1"))), "com.outside.app");
  expectPayment("0");
}

// Malformed addresses and payment texts: no crash, no handler takes them, and a payment return
// that cannot be read counts as not paid.
TEST_F(AppEventsTest, MalformedURLsAndPaymentTextsAreNeverAPayment) {
  auto& app = ui::Application::shared();
  const std::string order = "partner=\"2088\"&out_trade_no=\"T1\"&success=\"true\"";
  const std::string good = percentEncoded(signWithTestKey(order));
  // Wraps any text as it is, where paymentURL always builds a complete result. That allows missing
  // braces and items in the wrong order. The signature above is already encoded once, so it ends
  // up encoded twice, as in a regular URL.
  auto payment = [](const std::string& text) { return "ZEVOzevo://safepay/?" + percentEncoded(text); };
  struct Case {
    const char* name;
    std::string url;
    const char* result;  // null: no payment notification
  };
  // Null rows are not recognised as a payment return and post nothing; "0" rows have the right
  // scheme and host but no result that counts. The host must match in its exact letters, unlike
  // the scheme, but a port after it does no harm. The overlong status is 9 followed by 19 zeros,
  // more than a 64-bit integer holds. The 100000 open braces would exhaust the stack of a reader
  // that recursed at each one.
  const Case cases[] = {
      {"empty", "", nullptr},
      {"no scheme", "safepay/?resultStatus={9000}", nullptr},
      {"no host", "ZEVOzevo:///?resultStatus={9000}", nullptr},
      {"user before the host", "ZEVOzevo://x@safepay/?resultStatus={9000}", nullptr},
      {"host in capitals", "ZEVOzevo://SAFEPAY/?resultStatus={9000}", nullptr},
      {"no query", "ZEVOzevo://safepay", "0"},
      {"empty query", "ZEVOzevo://safepay/?", "0"},
      {"port and fragment", "ZEVOzevo://safepay:1/?" + percentEncoded("resultStatus={9000}") + "#x", "0"},
      {"status unterminated", payment("resultStatus={9000"), "0"},
      {"status not a number",
       payment("resultStatus={9000x};result={" + order + "&sign_type=\"RSA\"&sign=\"" + good + "\"}"), "0"},
      {"status too long", payment("resultStatus={90000000000000000000}"), "0"},
      {"braces run deep", payment("resultStatus={9000};memo={" + std::string(100000, '{') + "}"), "0"},
      {"sign before its type",
       payment("resultStatus={9000};result={" + order + "&sign=\"" + good + "\"&sign_type=\"RSA\"}"), "0"},
      {"signature not base64",
       payment("resultStatus={9000};result={" + order + "&sign_type=\"RSA\"&sign=\"***\"}"), "0"},
      {"bad escapes", "ZEVOzevo://safepay/?resultStatus%3D%7B9000%7D%", "0"},
      {"nul inside", payment(std::string("resultStatus={9000}\0;result={") + order + "}"), "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    posted.clear();
    // Asked of the delegate directly, which must not claim any of these URLs, not even those that
    // post a failed payment.
    EXPECT_FALSE(delegate->openURL(app, c.url, "", nullptr));
    expectPayment(c.result);
  }
}

TEST_F(AppEventsTest, ExitCurlsTheWindowAwayThenEndsTheProcess) {
  // Another animation's end ends nothing.
  delegate->animationFinished("other", true);
  EXPECT_FALSE(ui::Application::shared().exitStatus());
  delegate->exitApplication();
  // The width is 0 as soon as the animation starts, so it does not show that the animation is
  // over; the exit status is still unset at this point.
  EXPECT_EQ(window()->bounds().size.width, 0);
  EXPECT_FALSE(ui::Application::shared().exitStatus());
  // Moves the clock past the end of the animation, which is what ends the process with status 0.
  advance(0.6);
  settle();
  EXPECT_EQ(ui::Application::shared().exitStatus(), 0);
}

}  // namespace
}  // namespace sht
