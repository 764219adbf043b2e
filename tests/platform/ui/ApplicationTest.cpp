/*
 * Takes the shared Application through launch, background and foreground, local reminders, URLs
 * and device state, and checks what reaches its delegate. The delegate writes each call down as
 * text together with the application state at that moment, so one comparison covers both order and
 * state. Reminders run on a manual clock and are also kept in a file, which lets a test end the
 * program with reset() and restore them as a new process would. The delegate has to be set before
 * launch(), and again after a reset().
 */
#include <string>
#include <vector>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/DeviceOrientation.hpp"
#include "platform/ui/Pasteboard.hpp"
#include "platform/ui/Window.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::Application;
using ui::ApplicationState;

// Writes down every call, with the state the application was in.
class RecordingDelegate : public ui::ApplicationDelegate {
 public:
  // In order of arrival, as "what (state)". Tests clear it after launch() to compare just the
  // calls that follow.
  std::vector<std::string> calls;
  // Keeps the references themselves, so a test can check that the very object it scheduled was
  // delivered.
  std::vector<ui::LocalNotificationRef> notifications;

  bool didFinishLaunching(Application& app, const ui::LaunchOptions& options) override {
    note("launch", app);
    launchNotification = options.localNotification;
    return true;
  }
  void willResignActive(Application& app) override { note("resign", app); }
  void didEnterBackground(Application& app) override { note("background", app); }
  void willEnterForeground(Application& app) override { note("foreground", app); }
  void didBecomeActive(Application& app) override { note("active", app); }
  bool handleOpenURL(Application& app, const std::string& url) override {
    note("url " + url, app);
    // True just for URLs that begin with "wx"; deliverURL() hands this answer back to its caller.
    // The URL is noted first, so a refused one is recorded too.
    return url.rfind("wx", 0) == 0;
  }
  void didReceiveLocalNotification(Application& app, const ui::LocalNotificationRef& n) override {
    note("notification " + fnd::json::string(n->userInfo, "liveId").value_or("?"), app);
    notifications.push_back(n);
  }
  ui::LocalNotificationRef launchNotification;

 private:
  void note(const std::string& what, Application& app) {
    // Indexed by the numeric value of ApplicationState, so the names must stay in the order of
    // that enum, and a new state needs a name here.
    static const char* states[] = {"active", "inactive", "background"};
    calls.push_back(what + " (" + states[static_cast<int>(app.state())] + ")");
  }
};

class ApplicationTest : public zt::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fixed start time lets the tests state absolute dates: a reminder 60 seconds ahead is due
    // at 1700000060.
    useManualClock(1700000000);
    Application::shared().setDelegate(delegate);
  }
  // Member initialisers run before SetUp(), so the delegate exists when it is registered there.
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  Application& app = Application::shared();

  // Makes a reminder due the given seconds after the present manual time. The liveId is what the
  // recorded calls show, so it tells reminders apart.
  ui::LocalNotificationRef reminder(const std::string& liveId, double inSeconds) {
    auto n = std::make_shared<ui::LocalNotification>();
    n->fireDate = fnd::fromSeconds(fnd::Clock::nowSeconds() + inSeconds);
    n->alertBody = "节目即将开始";
    n->userInfo = {{"liveId", liveId}, {"title", "新闻"}};
    return n;
  }
};

TEST_F(ApplicationTest, TheLifeCycleReachesTheDelegateInOrder) {
  app.launch();
  app.enterBackground();
  app.enterForeground();
  app.resignActive();
  app.becomeActive();
  // The "will" calls see the state being left and the "did" calls the state reached: going to the
  // background first resigns while still active, and coming back is announced while still in the
  // background.
  EXPECT_EQ(delegate->calls,
            (std::vector<std::string>{"launch (inactive)", "active (active)", "resign (active)",
                                      "background (background)", "foreground (background)", "active (active)",
                                      "resign (active)", "active (active)"}));
  EXPECT_EQ(app.keyWindow(), window());
  EXPECT_EQ(app.windows().size(), 1u);
  // The recording delegate does not override this, so the answer is the default of the base class.
  EXPECT_EQ(delegate->supportedInterfaceOrientations(app, window().get()), 26u);
}

TEST_F(ApplicationTest, ARemindersTimingDecidesWhereItGoes) {
  app.launch();
  delegate->calls.clear();
  auto early = reminder("1", 60), later = reminder("2", 120), cancelled = reminder("3", 90);
  // Scheduled out of order on purpose: the one due at 120 goes in before the one due at 60, and
  // the date must decide.
  app.scheduleLocalNotification(later);
  app.scheduleLocalNotification(early);
  app.scheduleLocalNotification(cancelled);
  app.cancelLocalNotification(cancelled);
  EXPECT_EQ(app.scheduledLocalNotifications().size(), 2u);

  // Active: straight to the delegate at its time.
  advance(59);
  EXPECT_TRUE(delegate->calls.empty());
  advance(1);
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"notification 1 (active)"}));
  EXPECT_EQ(delegate->notifications.front(), early);

  // In the background it waits until the user opens it, which brings the program forward.
  app.enterBackground();
  delegate->calls.clear();
  // This reaches 120 seconds, when the second reminder is due. With the application in the
  // background it goes to the delivered list instead of the delegate.
  advance(60);
  EXPECT_TRUE(delegate->calls.empty());
  ASSERT_EQ(app.deliveredLocalNotifications().size(), 1u);
  // The reminder is handed over between coming forward and becoming active, so the delegate sees
  // it in the inactive state.
  app.openNotification(app.deliveredLocalNotifications().front());
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"foreground (background)", "notification 2 (inactive)",
                                                       "active (active)"}));
  EXPECT_TRUE(app.deliveredLocalNotifications().empty());
  EXPECT_TRUE(app.scheduledLocalNotifications().empty());
  advance(600);
  EXPECT_EQ(delegate->notifications.size(), 2u);  // the cancelled one never came
}

TEST_F(ApplicationTest, ALaunchFromAReminderCarriesIt) {
  ui::LaunchOptions options;
  options.localNotification = reminder("7", 0);
  app.launch(options);
  EXPECT_EQ(delegate->launchNotification, options.localNotification);
}

TEST_F(ApplicationTest, RemindersOutliveTheProcessAndOneThatCameDueIsCarriedAtLaunch) {
  app.launch();
  auto first = reminder("1", 60), second = reminder("2", 90), third = reminder("3", 600);
  first->alertAction = "进入直播";
  first->soundName = "default";
  first->applicationIconBadgeNumber = 3;
  first->userInfo["startTime"] = "2023-11-15 06:14:20";
  for (auto& n : {third, first, second, reminder("4", 30)}) app.scheduleLocalNotification(n);
  // The list keeps the order of scheduling, not of dates, so back() is the reminder due after 30
  // seconds. Were it the one due at 600, the counts after the restore would not hold.
  app.cancelLocalNotification(app.scheduledLocalNotifications().back());

  // The program ends; two reminders come due while it is not running.
  app.reset();
  delegate->calls.clear();
  // Passes the dates at 60 and 90 but not the one at 600, which gives the restore both overdue and
  // coming reminders.
  advance(120);
  EXPECT_TRUE(delegate->calls.empty());
  app.setDelegate(delegate);
  ui::LaunchOptions options;
  // Sorts the saved reminders in three ways: the latest overdue one is returned for the launch, an
  // earlier overdue one joins the delivered list, and one still to come is scheduled again.
  options.localNotification = app.restoreLocalNotifications();
  ASSERT_TRUE(options.localNotification);
  EXPECT_EQ(fnd::json::string(options.localNotification->userInfo, "liveId"), "2");  // the latest due
  ASSERT_EQ(app.deliveredLocalNotifications().size(), 1u);
  // This object was rebuilt from the file, so its fields are compared one by one instead of its
  // address.
  const auto& earlier = *app.deliveredLocalNotifications().front();
  EXPECT_EQ(fnd::toSeconds(*earlier.fireDate), 1700000060.0);
  EXPECT_EQ(earlier.alertBody, "节目即将开始");
  EXPECT_EQ(earlier.alertAction, "进入直播");
  EXPECT_EQ(earlier.soundName, "default");
  EXPECT_EQ(earlier.applicationIconBadgeNumber, 3);
  EXPECT_EQ(earlier.userInfo, first->userInfo);
  app.launch(options);
  EXPECT_EQ(delegate->launchNotification, options.localNotification);

  // The one still to come fires on the clock, once; the file forgets what has fired.
  ASSERT_EQ(app.scheduledLocalNotifications().size(), 1u);
  // 120 and 480 seconds make the 600 of the third reminder.
  advance(480);
  EXPECT_EQ(delegate->calls.back(), "notification 3 (active)");
  app.reset();
  // Had the fired reminder stayed in the file, it would come back here as overdue.
  EXPECT_FALSE(app.restoreLocalNotifications());
  EXPECT_TRUE(app.scheduledLocalNotifications().empty());

  // A damaged file restores nothing and is not fatal.
  ASSERT_TRUE(fnd::writeFileAtomic(Application::scheduledNotificationsFile(), "[{\"fireDate\":"));
  EXPECT_FALSE(app.restoreLocalNotifications());
  ASSERT_TRUE(
      fnd::writeFileAtomic(Application::scheduledNotificationsFile(), "[7, \"x\", {\"alertBody\": 5}]"));
  // The file parses this time, but its entries are poor. The object still gives a reminder: a body
  // of the wrong type reads as empty, and without a fireDate it counts as due.
  auto restored = app.restoreLocalNotifications();
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->alertBody, "");
  // A date no clock can hold is damage too, not a reminder that came due long ago.
  app.reset();
  ASSERT_TRUE(fnd::writeFileAtomic(Application::scheduledNotificationsFile(),
                                   "[{\"fireDate\": 1e300, \"alertBody\": \"far\"},"
                                   " {\"fireDate\": -1e300, \"alertBody\": \"far\"}, {\"fireDate\": 1e10}]"));
  // All three entries are dropped: none is returned, scheduled or listed as delivered. Even 1e10
  // is refused, though it is far smaller than the other two.
  EXPECT_FALSE(app.restoreLocalNotifications());
  EXPECT_TRUE(app.scheduledLocalNotifications().empty());
  EXPECT_TRUE(app.deliveredLocalNotifications().empty());
}

TEST_F(ApplicationTest, IncomingAndOutgoingURLs) {
  app.launch();
  delegate->calls.clear();
  EXPECT_TRUE(app.deliverURL("wx123://oauth?code=1", "com.tencent.xin"));
  EXPECT_FALSE(app.deliverURL("ZEVOzevo://safepay/?x", "com.alipay"));
  // Both URLs reached the delegate; the false above was its own answer. Without a delegate, the
  // answer below is false as well.
  EXPECT_EQ(delegate->calls.size(), 2u);
  app.setDelegate(nullptr);
  EXPECT_FALSE(app.deliverURL("wx123://oauth"));

  EXPECT_TRUE(app.openURL("https://itunes.example/app"));
  // A custom scheme can be opened once it is declared as installed, while the https address above
  // needed no declaration.
  EXPECT_FALSE(app.canOpenURL("weixin://"));
  app.declareInstalledScheme("weixin");
  EXPECT_TRUE(app.canOpenURL("weixin://"));
  EXPECT_FALSE(app.canOpenURL("no scheme"));
  // Holds what openURL() was given; asking canOpenURL() or delivering an incoming URL adds
  // nothing.
  EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"https://itunes.example/app"}));
}

TEST_F(ApplicationTest, PasteboardFlagsAndOrientation) {
  auto& board = ui::Pasteboard::general();
  board.setString("copied elsewhere");
  EXPECT_EQ(board.string(), "copied elsewhere");
  board.setItems({});
  EXPECT_EQ(board.string(), std::nullopt);
  // Setting the string and emptying the board count as one change each.
  EXPECT_EQ(board.changeCount(), 2);

  app.networkActivityIndicatorVisible = true;
  app.setStatusBarStyle(ui::StatusBarStyle::LightContent);
  app.setStatusBarOrientation(ui::InterfaceOrientation::LandscapeRight);
  EXPECT_EQ(app.statusBarStyle(), ui::StatusBarStyle::LightContent);
  EXPECT_EQ(app.statusBarOrientation(), ui::InterfaceOrientation::LandscapeRight);

  std::vector<int> seen;
  // Declared after seen, so it is destroyed first and the observer is gone before the vector it
  // writes to.
  fnd::ObserverBag bag;
  bag.add(ui::DeviceOrientation::DidChangeNotification,
          [&](const fnd::Notification& n) { seen.push_back(std::any_cast<int>(n.object)); });
  ui::DeviceOrientation::set(ui::DeviceOrientation::LandscapeLeft);  // nobody asked: silent
  ui::DeviceOrientation::beginGeneratingNotifications();
  ui::DeviceOrientation::set(ui::DeviceOrientation::Portrait);
  ui::DeviceOrientation::set(ui::DeviceOrientation::Portrait);  // no change
  ui::DeviceOrientation::endGeneratingNotifications();
  ui::DeviceOrientation::set(ui::DeviceOrientation::LandscapeRight);
  // One entry for four calls to set(): the first and last fall outside the begin and end pair, and
  // the repeated Portrait changes nothing. The orientation itself is still updated while silent,
  // as the next check shows.
  EXPECT_EQ(seen, (std::vector<int>{ui::DeviceOrientation::Portrait}));
  EXPECT_EQ(ui::DeviceOrientation::current(), ui::DeviceOrientation::LandscapeRight);
}

}  // namespace
