/*
 * Each test drives the one shared Application of the process and checks what comes out: delegate
 * calls, an exit status or a written picture. A recording delegate turns the calls it gets into a
 * list of strings, so one comparison covers both content and order. State would carry over between
 * tests, so the fixture resets the Application before and after them. Posted work and timers run
 * only while the main run loop turns, which the tests do by nested runs and waits.
 */
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/ScreenSnapshot.hpp"
#include "app/UrlIntake.hpp"
#include "app/WindowLifeCycle.hpp"
#include "platform/foundation/UrlHandoff.hpp"
#include "platform/render/Bitmap.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "tests/support/AppTest.hpp"

namespace {

using ui::Application;

class Recorder : public ui::ApplicationDelegate {
 public:
  std::vector<std::string> calls;
  // Runs inside didFinishLaunching, after "launch" is recorded and before launch() returns. Left
  // empty, it is skipped.
  std::function<void()> duringLaunch;
  bool didFinishLaunching(Application&, const ui::LaunchOptions&) override {
    calls.push_back("launch");
    if (duringLaunch) duringLaunch();
    return true;
  }
  bool openURL(Application&, const std::string& url, const std::string&, const fnd::Json&) override {
    // The URL is part of the entry, so a comparison shows which one came as well as its place
    // among the other calls.
    calls.push_back("url " + url);
    return true;
  }
  void willResignActive(Application&) override { calls.push_back("resign"); }
  void didEnterBackground(Application&) override { calls.push_back("background"); }
  void willEnterForeground(Application&) override { calls.push_back("foreground"); }
  void didBecomeActive(Application&) override { calls.push_back("active"); }
  void willTerminate(Application&) override { calls.push_back("terminate"); }
};

class LifeCycleTest : public zt::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    app.reset();
  }
  void TearDown() override {
    // The reverse order of SetUp: the Application is reset while what the base class set up still
    // stands.
    app.reset();
    AppTest::TearDown();
  }
  Application& app = Application::shared();
};

TEST_F(LifeCycleTest, WindowEventsBecomeTheLifeCycleCallsInThePlatformsOrder) {
  using E = WindowEvent;
  struct Case {
    const char* name;
    std::vector<E> events;
    std::vector<std::string> calls;  // after the launch's "launch", "active"
  };
  // An application leaves the active state before it goes to the background, so Minimized alone
  // gives "resign" and "background", while after FocusLost it adds only "background". An event
  // that changes nothing, such as a second FocusLost or a second Closed, adds no call.
  const Case cases[] = {
      {"focus away and back", {E::FocusLost, E::FocusGained}, {"resign", "active"}},
      {"focus lost twice", {E::FocusLost, E::FocusLost}, {"resign"}},
      {"minimise and restore",
       {E::FocusLost, E::Minimized, E::Restored, E::FocusGained},
       {"resign", "background", "foreground", "active"}},
      {"minimised while focused", {E::Minimized}, {"resign", "background"}},
      {"focus while minimised does not wake it", {E::Minimized, E::FocusGained}, {"resign", "background"}},
      {"restore without minimising", {E::Restored}, {}},
      {"close while active", {E::Closed}, {"resign", "background", "terminate"}},
      {"close while minimised", {E::Minimized, E::Closed}, {"resign", "background", "terminate"}},
      {"close reported twice", {E::FocusLost, E::Closed, E::Closed}, {"resign", "background", "terminate"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may have left the application in the background or terminated, so each
    // case starts again with its own recorder.
    app.reset();
    auto recorder = std::make_shared<Recorder>();
    app.setDelegate(recorder);
    app.launch();
    for (E e : c.events) deliverWindowEvent(app, e);
    std::vector<std::string> expected{"launch", "active"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(recorder->calls, expected);
  }
}

TEST_F(LifeCycleTest, AnOrderlyExitEndsANestedRunAndLeavesTheStatus) {
  auto& loop = fnd::RunLoop::main();
  // Posted rather than called, so that the exit happens inside the nested run below.
  loop.post([&] { app.exitProcess(3); });
  // The condition never holds, so only the exit can end this run; false says that it ended without
  // the condition being met.
  EXPECT_FALSE(loop.runNested([] { return false; }));
  EXPECT_EQ(app.exitStatus(), 3);
}

// URLs that later starts hand over while the launch still waits reach the application once
// the launch has finished, in the order they came.
TEST_F(LifeCycleTest, UrlsHandedOverDuringTheLaunchComeAfterIt) {
  auto recorder = std::make_shared<Recorder>();
  UrlIntake intake(app);
  fnd::UrlHandoff handoff(fnd::UrlHandoff::defaultFolder());
  ASSERT_TRUE(handoff.listen([&intake](const fnd::UrlHandoff::Message& m) { intake.take(m); }));
  recorder->duringLaunch = [&] {
    // One thread sends both URLs, which fixes their order, while the main thread stays inside the
    // launch and turns the loop that receives them.
    std::thread sender([] {
      EXPECT_TRUE(fnd::UrlHandoff::send(fnd::UrlHandoff::defaultFolder(), {"zevo://first", ""}));
      EXPECT_TRUE(fnd::UrlHandoff::send(fnd::UrlHandoff::defaultFolder(), {"zevo://second", ""}));
    });
    // EXPECT and not ASSERT: an early return would destroy a thread that was not joined, and that
    // ends the whole program.
    EXPECT_TRUE(fnd::RunLoop::main().runNested([&] { return intake.heldCount() == 2; }));
    sender.join();
  };
  app.setDelegate(recorder);
  app.launch();
  // Releases the two held URLs. launch() has already recorded "active" by now, so they come behind
  // it.
  intake.launchFinished();
  EXPECT_EQ(recorder->calls,
            (std::vector<std::string>{"launch", "active", "url zevo://first", "url zevo://second"}));
  // Once launched, a URL goes at once.
  ASSERT_TRUE(fnd::UrlHandoff::send(fnd::UrlHandoff::defaultFolder(), {"zevo://third", ""}));
  // Four entries are there already, so the fifth is the third URL.
  ASSERT_TRUE(runUntil([&] { return recorder->calls.size() == 5; }));
  EXPECT_EQ(recorder->calls.back(), "url zevo://third");
}

// The colour in the middle of a written screen picture.
render::Bitmap::Pixel middle(const std::filesystem::path& png) {
  auto picture = render::Bitmap::readPng(png);
  EXPECT_TRUE(picture) << png;
  // The failed read is already reported; a default pixel lets the caller carry on without touching
  // an empty picture.
  if (!picture) return {};
  return picture->pixel(picture->width() / 2, picture->height() / 2);
}

TEST_F(LifeCycleTest, TheSnapshotWaitsForTheRootScreen) {
  // The root goes up later than a quiet moment would last: a picture then would be black.
  std::shared_ptr<ui::Window> window;
  // The timer fires while the snapshot call below waits. The window is kept in the test's own
  // variable, so it outlives this callback.
  fnd::RunLoop::main().after(0.8, [&] {
    window = std::make_shared<ui::Window>(ui::Screen::bounds());
    auto root = ui::make<ui::ViewController>();
    root->view()->setBackgroundColor(ui::Color{1, 0, 0, 1});
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  });
  std::filesystem::path shot = home() / "shot.png";
  ASSERT_TRUE(writeScreenSnapshotWhenSettled(shot));
  render::Bitmap::Pixel red = middle(shot);
  // Red at 255 rules out a black picture, green at 0 a white one.
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);

  // Without a root screen it gives up after the limit and writes what there is.
  window.reset();
  app.reset();
  // The same file is written again: its middle was red before, so a red value of 0 shows that a
  // new picture replaced it.
  ASSERT_TRUE(writeScreenSnapshotWhenSettled(shot, 0.3));
  EXPECT_EQ(middle(shot).r, 0);
}

}  // namespace
