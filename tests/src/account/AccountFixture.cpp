/*
 * Puts account screens on a window and lets them talk to a local server whose replies the tests
 * can bend. A test usually calls showInStack() with a screen, waitForReplies() for its loads,
 * press() on a control, and then reads topScreen() or hudText(). The suite shares one server: its
 * faults decide how coming calls are answered, and its journal tells which calls were made. The
 * stack belongs to the single test and is released in TearDown.
 */
#include "tests/src/account/AccountFixture.hpp"

#include <cstdlib>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/account/AccountScreens.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace at {

namespace {

const zt::StandinClient kAccountClient{.appId = "account-app",
                                       .secret = "account-secret",
                                       .device = "account-device",
                                       .wechatAppId = kWechatAppId,
                                       .wechatSecret = kWechatSecret,
                                       .wechatPartnerId = kWechatPartnerId};

}  // namespace

std::unique_ptr<standin::StandinServer> AccountFixture::server;

void AccountFixture::SetUpTestSuite() {
  server = zt::startStandin(kAccountClient);
}

void AccountFixture::TearDownTestSuite() {
  server.reset();
}

void AccountFixture::SetUp() {
  zt::UiTest::SetUp();
  zt::resetServiceClient(true);
  ui::AlertView::reset();
  // The server is dereferenced next, so a failed start has to end the setup here.
  ASSERT_TRUE(server && server->running());
  zt::signInto(*server, kAccountClient);
  // The placeholders go in first, so that the account screens registered after them take their
  // places.
  registerAirPortPlaceholders();
  registerAccountScreens();
}

void AccountFixture::TearDown() {
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
  ui::AlertView::reset();
  // Window and fixture both hold the stack, so both let go of it. Settling then runs what is still
  // queued while the window exists, before the base class tears down.
  if (window()) window()->setRootViewController(nullptr);
  stack.reset();
  settle();
  zt::resetServiceClient(false);
  zt::UiTest::TearDown();
}

std::shared_ptr<ui::NavigationController> AccountFixture::showInStack(const ui::ViewControllerRef& screen) {
  // A screen still presented over the old stack is dismissed before that stack is replaced, and
  // old HUDs go too, since they would take the new screen's touches.
  if (stack && stack->presentedViewController()) stack->dismissViewController(false);
  dropHuds();
  stack = ui::make<rotateNaviViewController>(screen);
  window()->setRootViewController(stack);
  settle();
  return stack;
}

void AccountFixture::waitForReplies() {
  const auto& manager = ZEVO_DataManager::sharedDataManager();
  // An empty collection means no request is out; settling afterwards runs the blocks the replies
  // have queued. The wait ends after 10 seconds with a recorded failure, and the caller carries
  // on.
  EXPECT_TRUE(runUntil([&] { return manager.requestColection().empty(); }, 10));
  settle();
}

void AccountFixture::logInDemo() {
  bool done = false;
  DataCenter::sharedDataCenter().loginWithUserAndPassword(
      {{"usernameNew", kDemoAccount}, {"userPassword", kDemoPassword}},
      [&](const std::shared_ptr<UserInfo>&) { done = true; },
      [&](const std::optional<ServiceError>&) { done = true; });
  ASSERT_TRUE(runUntil([&] { return done; }, 10));
  ASSERT_TRUE(DataCenter::sharedDataCenter().isLogin());
}

std::vector<LogOutCase> AccountFixture::logOutCases(const char* shownOnSuccess) {
  // Only the refusal keeps the user logged in, showing the service's own message. A connection cut
  // before the first byte still logs out, just as code 0 does.
  return {
      {"code 0", std::nullopt, shownOnSuccess, true},
      {"refused", standin::Fault{.f = "userloginout", .body = R"({"code":1501,"msg":"请稍后再试"})"},
       "请稍后再试", false},
      {"cut connection", standin::Fault{.f = "userloginout", .closeAfterBytes = 0}, nullptr, true},
  };
}

void AccountFixture::prepareLogOut(const std::optional<standin::Fault>& fault) {
  // The login comes first so that its own calls are gone when the journal is cleared; afterwards
  // the journal holds just what the test triggers.
  logInDemo();
  server->faults().clear();
  // The long delay keeps the plain answer back, so a test that wants it must release the stalls.
  server->faults().add(fault ? *fault : standin::Fault{.f = "userloginout", .delaySeconds = 600});
  server->journal().clear();
}

std::string AccountFixture::hudText(const ui::ViewRef& view) const {
  std::string text;
  // Later matches overwrite earlier ones, so a visible HUD on the view wins over one on the
  // window.
  for (const auto& where : {ui::ViewRef(window()), view}) {
    if (!where) continue;
    for (const auto& hud : ui::ProgressHUD::allHUDsForView(where))
      if (hud->alpha() > 0 && !hud->isHidden()) text = hud->labelText();
  }
  return text;
}

std::vector<std::string> AccountFixture::calledFunctions() {
  std::vector<std::string> out;
  for (const auto& entry : server->journal().entries())
    if (!entry.ac.empty()) out.push_back(entry.f);
  return out;
}

std::string AccountFixture::lastParam(const std::string& f, const std::string& key) {
  std::string value;
  for (const auto& entry : server->journal().entries()) {
    if (entry.f != f) continue;
    auto it = entry.params.find(key);
    // A later call without the key resets the value. If the first call sent "1" and the second
    // sent nothing, the result is "" and not the stale "1".
    value = it == entry.params.end() ? "" : it->second;
  }
  return value;
}

ui::ViewControllerRef AccountFixture::topScreen() const {
  auto root = window()->rootViewController();
  if (!root) return nullptr;
  ui::ViewControllerRef shown = root;
  while (shown->presentedViewController()) shown = shown->presentedViewController();
  // The last presented screen may itself be a stack, in which case its top screen is the one in
  // view.
  if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(shown))
    return navigation->topViewController();
  return shown;
}

void AccountFixture::dropHuds() {
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
  if (window()) {
    for (const auto& hud : ui::ProgressHUD::allHUDsForView(window())) hud->removeFromSuperview();
  }
  settle();
}

void AccountFixture::reappear() {
  stack->pushViewController(ui::make<ui::ViewController>(), false);
  // Settling between push and pop lets the root go through its disappearance before it comes back.
  // The stack must exist already.
  settle();
  stack->popToRootViewController(false);
  settle();
}

bool AccountFixture::press(const ui::ViewRef& view) {
  if (!view) {
    ADD_FAILURE() << "nothing to tap";
    return false;
  }
  // A screen that slides in takes no touch until it is in place.
  EXPECT_TRUE(finishTransitions());
  if (zt::tap(view)) return true;
  auto w = view->window();
  // The same hit test at the view's centre names what covers it; a view outside a window has
  // nothing to ask.
  auto hit = w ? w->hitTest(view->convertPoint(view->bounds().center(), nullptr)) : nullptr;
  ADD_FAILURE() << "the touch goes to " << (hit ? zt::dump(hit) : "nothing") << "in\n"
                << (w ? zt::dump(w) : "no window");
  return false;
}

void AccountFixture::snapshot(const std::string& name) {
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  // Chosen on the first call and kept for the process, so all snapshots land in one folder, the
  // temporary one included.
  static const auto folder = dir ? std::filesystem::path(dir) : zt::makeTempDir("zevo-account-snapshots");
  std::filesystem::create_directories(folder);
  // The picture of the screen in place, not of one still sliding in.
  EXPECT_TRUE(finishTransitions());
  window()->layoutIfNeeded();
  settle();
  const auto image = render::snapshotScreen(2);
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(image.writePng(folder / (name + ".png")));
}

}  // namespace at
