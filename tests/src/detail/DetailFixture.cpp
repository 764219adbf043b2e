/*
 * Runs detail screen tests against one loopback server per suite, with process-wide state reset
 * around each test. SetUp prepares the player, service client, download manager, alerts and
 * router; open then puts a screen on a new navigation stack, and waitForReplies lets its requests
 * finish. The remaining helpers read back what the server was asked and which messages are on
 * screen, or plant a finished download. Since replies arrive through the run loop, a test waits
 * before it reads the results.
 */
#include "tests/src/detail/DetailFixture.hpp"

#include "platform/foundation/Files.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/media/Player.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSStringBpToast.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/detail/CommentView.hpp"
#include "src/detail/DetailScreens.hpp"
#include "src/detail/JSMessageInputView.hpp"
#include "src/detail/JSMessageTextView.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dt {

namespace {

const zt::StandinClient kDetailClient{.appId = "detail-app", .secret = "detail-secret", .device = "detail-device"};

}  // namespace

std::unique_ptr<standin::StandinServer> DetailFixture::server;

void DetailFixture::SetUpTestSuite() {
  server = zt::startStandin(kDetailClient);
}

void DetailFixture::TearDownTestSuite() {
  server.reset();
}

void DetailFixture::SetUp() {
  zt::UiTest::SetUp();
  media::Player::configure({DownLoadManager::rootDirectory(), false, false});
  media::AudioSession::shared().reset();
  zt::resetServiceClient(true);
  DownLoadManager::resetSharedInstance();
  ui::AlertView::reset();
  // Has to come before signInto, which dereferences the server. A failed assertion leaves SetUp
  // here, and GoogleTest then skips the test body but still runs TearDown.
  ASSERT_TRUE(server && server->running());
  zt::signInto(*server, kDetailClient);
  registerAirPortPlaceholders();
  registerDetailScreens();
  VCAirPort::install();
}

void DetailFixture::TearDown() {
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
  ui::AlertView::reset();
  // The window and stack both refer to the navigation controller, so both let go before settle
  // runs what is pending; the shared services are reset after that.
  if (window()) window()->setRootViewController(nullptr);
  stack.reset();
  settle();
  zt::resetServiceClient(false);
  DownLoadManager::resetSharedInstance();
  ui::Application::shared().setDelegate(nullptr);
  media::Player::configure({});
  zt::UiTest::TearDown();
}

std::shared_ptr<VCAirPortTicket> DetailFixture::ticket(unsigned playtype, const std::string& url) {
  auto t = std::make_shared<VCAirPortTicket>();
  t->setPlaytype(playtype);
  t->setUrl(url);
  t->setTitle("入口标题");
  return t;
}

std::shared_ptr<TestDetailScreen> DetailFixture::open(std::shared_ptr<VCAirPortTicket> ticket,
                                                      int networkStatus) {
  auto root = ui::make<ui::ViewController>();
  // Each call builds a new stack, so a second open in one test replaces the first screen instead
  // of covering it.
  stack = ui::make<rotateNaviViewController>(root);
  window()->setRootViewController(stack);
  settle();
  auto screen = ui::make<TestDetailScreen>();
  // Status and ticket are in place before the push, because the screen may ask for them as soon as
  // it appears.
  screen->networkStatus = networkStatus;
  screen->initWithTicket(std::move(ticket));
  stack->pushViewController(screen, false);
  settle();
  return screen;
}

void DetailFixture::waitForReplies() {
  const auto& manager = ZEVO_DataManager::sharedDataManager();
  // A timeout records a failure but does not return, so settle still runs.
  EXPECT_TRUE(runUntil([&] { return manager.requestColection().empty(); }, 10));
  settle();
}

std::vector<std::string> DetailFixture::calledFunctions() {
  std::vector<std::string> out;
  // Entries with an empty ac are skipped and repeats are kept, so a test can count how often a
  // function was called.
  for (const auto& entry : server->journal().entries())
    if (!entry.ac.empty()) out.push_back(entry.f);
  return out;
}

std::vector<std::map<std::string, std::string>> DetailFixture::calls(const std::string& f) {
  std::vector<std::map<std::string, std::string>> out;
  // Parameters are copied, so the result outlives a cleared journal; a function that was not
  // called gives an empty list.
  for (const auto& entry : server->journal().entries())
    if (entry.f == f) out.push_back(entry.params);
  return out;
}

void DetailFixture::send(const std::shared_ptr<CommentView>& list, const std::string& text) {
  const auto& field = list->inputToolBarView()->textView();
  // A failed tap leaves only this helper; the calling test carries on.
  ASSERT_TRUE(zt::tap(field));
  zt::paste(field, text);
  field->returnKey();
  settle();
}

std::filesystem::path DetailFixture::downloadedClip(const std::string& contentId, const std::string& name) {
  auto folder = DownLoadManager::rootDirectory();
  std::filesystem::create_directories(folder);
  auto path = folder / (contentId + ".mp4");
  auto clip = fnd::readFile(std::string(ZEVO_STANDIN_MEDIA_DIR) + "/short.mp4");
  EXPECT_TRUE(clip);
  // The expectation above does not stop the helper, so this guards the dereference; the record is
  // stored even without a file.
  if (clip) {
    EXPECT_TRUE(fnd::writeFileAtomic(path, *clip));
  }
  auto record = std::make_shared<DownLoadInfo>();
  record->setContentID(contentId);
  record->setName(name);
  record->setTitle(name);
  // The stored path is the one returned, so a ticket built from it matches this record: "zv1003"
  // gives zv1003.mp4 in the downloads folder.
  record->setFilePath(path.string());
  record->setDownStatus(DownLoadInfo::kStatusFinished);
  EXPECT_TRUE(DataCenter::sharedDataCenter().addDownLoaderwithMedia(record, nullptr, nullptr));
  // The downloads list as the next start reads it.
  DownLoadManager::resetSharedInstance();
  return path;
}

std::string DetailFixture::toastOn(const ui::ViewRef& view) {
  // The tag tells toasts from other HUDs, and a toast faded to alpha 0 is passed over.
  for (const auto& hud : ui::ProgressHUD::allHUDsForView(view))
    if (hud->tag() == NSStringBpToast::kToastTag && hud->alpha() > 0) return hud->labelText();
  return "";
}

std::vector<std::string> DetailFixture::messagesOn(const ui::ViewRef& view) {
  std::vector<std::string> out;
  for (const auto& hud : ui::ProgressHUD::allHUDsForView(view))
    if (hud->isShowing() && hud->alpha() > 0 && !hud->labelText().empty()) out.push_back(hud->labelText());
  return out;
}

std::vector<std::string> DetailFixture::messages() const {
  std::vector<std::string> texts;
  // Unlike messagesOn, this has no filter: a hidden HUD or one without text still adds an entry.
  for (const auto& hud : zt::findAllOf<ui::ProgressHUD>(window())) texts.push_back(hud->labelText());
  return texts;
}

std::shared_ptr<ZEVO_AppDelegate> DetailFixture::installDelegate(int status) {
  auto delegate = ZEVO_AppDelegate::make();
  delegate->setCurrentStatus(status);
  // TearDown clears this delegate, so the chosen status does not reach the next test.
  ui::Application::shared().setDelegate(delegate);
  return delegate;
}

}  // namespace dt
