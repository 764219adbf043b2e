/*
 * Loads the home page, shows it or an empty note, and answers two notifications, one for the
 * version check and one for the help screen. Loads go through loadMasterData, whose callbacks set
 * the page, the note and the reload flag. DOWNupdate_, t_ and timer_ together form a guard that
 * for a while turns further loads into a plain redraw. An update reply goes to openUpdate, which
 * opens an address only after a host check and otherwise shows an alert that may lead back to it.
 * Callbacks that use the controller hold it weakly, so a late one finds it gone and does nothing.
 */
#include "src/home/MasterViewController.hpp"

#include <cmath>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/RefreshControl.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/model/MediaAreaItem.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/MediaMore.hpp"
#include "src/shell/BPEmptyAlertLabel.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "src/support/ReplyInteger.hpp"

namespace {

constexpr int kTextHudMode = 5;

// Gives none while the configuration is missing, is not an object, lacks the key or holds
// something other than text there, so callers need no JSON checks of their own.
std::optional<std::string> configText(const char* key) {
  const auto& config = DataCenter::sharedDataCenter().configDic();
  if (!config || !config->is_object()) return std::nullopt;
  auto it = config->find(key);
  if (it == config->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The host of an "https://host[:port]/..." address, in lower case; none for anything else,
// and none for an address that carries user information or characters a URL never holds.
std::optional<std::string> httpsHost(const std::string& address) {
  static constexpr std::string_view kScheme = "https://";
  if (address.size() <= kScheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != kScheme[i]) return std::nullopt;
  // The whole address is scanned, path and query included. Reading it as unsigned char keeps bytes
  // above 0x7f from comparing as negative and being refused as control characters.
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7f || c == '\\' || c == '"' || c == '<' || c == '>') return std::nullopt;
  const std::string rest = address.substr(kScheme.size());
  // The authority ends at the first slash, question mark or hash, or at the end of the text.
  // Cutting it out first means an @ in the path is accepted while one in the authority is refused.
  // The port is dropped next: an authority of "Host:8443" gives "host".
  const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;
  std::string host = authority.substr(0, authority.find(':'));
  if (host.empty()) return std::nullopt;
  for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

}  // namespace

// Title and tab item are set at construction, so the tab has them before the view is loaded. Work
// that needs shared_from_this waits for viewDidLoad, because no shared_ptr owns the object yet.
MasterViewController::MasterViewController() {
  setTitle(kTitle);
  setTabBarItem(
      std::make_shared<ui::TabBarItem>(kTitle, ui::Image::named(kImage), ui::Image::named(kSelectedImage)));
}

// Within this class the live timer is stopped only here. The weak pointers already make its late
// ticks harmless, but a repeating timer would otherwise go on firing for nothing.
MasterViewController::~MasterViewController() {
  observers_.clear();
  stopGuardTimer();
  if (liveTimer_) liveTimer_->invalidate();
}

void MasterViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  UIViewControllerNavigationSetup::setupBarItemsForRootViewController(*this);
  fnd::UserDefaults::standard().setBool(kPTUpdatesKey, true);

  std::weak_ptr<MasterViewController> weak =
      std::static_pointer_cast<MasterViewController>(shared_from_this());
  observers_.add(kUpdateNotification, [weak](const fnd::Notification&) {
    if (auto self = weak.lock()) self->updates();
  });
  observers_.add(kLianXiNotification, [weak](const fnd::Notification&) {
    if (auto self = weak.lock()) self->lianxi();
  });

  masterView_ = ui::make<MasterView>(view()->bounds());
  masterModel_ = std::make_shared<MasterModel>();
  // loadMasterData uses the view and the model unchecked, so both are made before this first call;
  // the open guard lets it send a request instead of only redrawing.
  DOWNupdate_ = false;
  loadMasterData();

  auto itemHandler = [weak](const std::shared_ptr<DataModelSetup>& object) {
    auto self = weak.lock();
    if (!self) return;
    if (auto item = std::dynamic_pointer_cast<MediaItem>(object)) item->makeFlyFrom(self);
  };
  // Both objects come from MasterView::setUp and share one handler. A record that is not a
  // MediaItem fails the cast and opens nothing.
  masterView_->tableDataSource()->itemHandler = itemHandler;
  masterView_->tableDelegate()->itemHandler = itemHandler;
  masterView_->tableDataSource()->moreHandler = [weak](const std::shared_ptr<MediaMore>& more) {
    auto self = weak.lock();
    if (self && more) more->makeFlyFrom(self);
  };
  masterView_->MasterTabUpdateBlock = [weak] {
    if (auto self = weak.lock()) self->loadMasterData();
  };
  masterView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  view()->addSubview(masterView_);
}

void MasterViewController::viewWillAppear(bool animated) {
  ZEVO_BaseViewController::viewWillAppear(animated);
  // Before any successful load the elapsed time counts as 0 and needReloadData alone decides. The
  // absolute value makes a clock set back by more than 300 seconds count as stale too; exactly 300
  // does not.
  const double elapsed =
      lastUpdateDate_ ? std::fabs(fnd::toSeconds(fnd::Clock::now()) - fnd::toSeconds(*lastUpdateDate_)) : 0;
  if (needReloadData() || elapsed > kStaleSeconds) loadMasterData();
}

bool MasterViewController::showsContent() const {
  const auto& page = masterView_ ? masterView_->areaItem() : nullptr;
  return page && !page->data().empty();
}

void MasterViewController::showEmptyState(const std::string& text) {
  // An earlier note is found by its tag and removed first, so repeated empty loads do not stack
  // labels.
  if (auto shown = view()->viewWithTag(BPEmptyAlertLabel::kTag)) shown->removeFromSuperview();
  ui::make<BPEmptyAlertLabel>(text.empty() ? std::string(kNoContentText) : text)->showOnViewController(this);
}

// Ends the ticks but leaves DOWNupdate_ as it is; a caller that wants the next load let through
// has to clear the flag as well.
void MasterViewController::stopGuardTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void MasterViewController::endRefreshing() {
  if (!masterView_) return;
  if (const auto& refresh = masterView_->collectionView()->refreshControl();
      refresh && refresh->isRefreshing())
    refresh->endRefreshing();
}

// While the guard is closed, a call sends no request: it redraws the page already held and ends a
// pull's spinner. Otherwise the old guard timer is replaced by a fresh one and the request goes
// out. The reply decides what becomes of the guard: a page with content leaves it running, an
// empty page or a failure takes it down.
void MasterViewController::loadMasterData() {
  if (DOWNupdate_) {
    masterView_->refreshView();
    return;
  }
  stopGuardTimer();
  t_ = kGuardTicks;
  std::weak_ptr<MasterViewController> weak =
      std::static_pointer_cast<MasterViewController>(shared_from_this());
  timer_ = fnd::RunLoop::main().schedule(kGuardInterval, true, [weak] {
    if (auto self = weak.lock()) self->timeraas();
  });
  // An empty page waits behind the loading view, unless a pull shows its own spinner.
  const auto& refresh = masterView_->collectionView()->refreshControl();
  if (!showsContent() && !loadingView() && !(refresh && refresh->isRefreshing())) showLoadingView();
  masterModel_->requestData(
      [weak](const std::any& result) {
        auto self = weak.lock();
        if (!self) return;
        self->setNeedReloadData(false);
        self->refreshView();
        // Made at the first successful reply and kept, so later loads do not add a second
        // repeating timer.
        if (!self->liveTimer_) {
          self->liveTimer_ = fnd::RunLoop::main().schedule(
              kLiveInterval, true,
              [weak] {
                if (auto s = weak.lock()) s->updateLiveCell();
              },
              fnd::TimerMode::Common);
        }
        // A result of another type counts as a null page, which replaces the one shown and leads
        // to the empty note below.
        const auto* page = std::any_cast<std::shared_ptr<MediaAreaItem>>(&result);
        self->masterView_->setData(page ? *page : nullptr);
        if (self->showsContent()) {
          if (auto note = self->view()->viewWithTag(BPEmptyAlertLabel::kTag)) note->removeFromSuperview();
        } else {
          // Nothing to show is no reason to keep the user from asking again.
          self->setNeedReloadData(true);
          self->stopGuardTimer();
          self->DOWNupdate_ = false;
          self->showEmptyState(kNoContentText);
        }
        if (!self->firstRequest_) self->startAlert();
        // Stamped for an empty page as well, since the request itself succeeded; a failure leaves
        // the old date.
        self->lastUpdateDate_ = fnd::Clock::now();
      },
      [weak](const std::optional<ServiceError>& error) {
        auto self = weak.lock();
        if (!self) return;
        self->setNeedReloadData(true);
        self->endRefreshing();
        // The guard keeps successful pages from being asked for again and again; after a
        // failure the next pull asks at once.
        self->stopGuardTimer();
        self->DOWNupdate_ = false;
        self->DataDidLoaded();
        if (!self->showsContent()) self->showEmptyState(error ? error->localizedDescription : "");
      });
}

// With ten ticks of 2 seconds, the first closes the guard about 2 seconds after the load began and
// leaves t_ at 9. The next eight keep it closed while t_ falls to 1, and the tenth, at about 20
// seconds, opens it and stops the timer.
void MasterViewController::timeraas() {
  DOWNupdate_ = true;
  if (--t_ <= 0) {
    DOWNupdate_ = false;
    stopGuardTimer();
  }
}

void MasterViewController::startAlert() {
  auto& defaults = fnd::UserDefaults::standard();
  // Writing true for an absent key makes the hint on by default, while a stored false is
  // respected.
  if (!defaults.has(kNetWorkAlertKey)) defaults.setBool(kNetWorkAlertKey, true);
  if (!defaults.boolForKey(kNetWorkAlertKey)) return;
  auto delegate = ZEVO_AppDelegate::sharedDelegate();
  const int status = delegate ? delegate->currentStatus() : 0;
  std::string text;
  if (status == 3 || status == 4)
    text = kCellularHint;
  else if (status == 2)
    text = kWLANHint;
  if (!text.empty()) ZEVOAlertView::showZVHudWithBody(text, view(), kTextHudMode, kHintSeconds);
  // Set even when the status gave no text, so the hint gets one chance per controller. With the
  // setting off, the return above skips this and the next successful load looks again.
  firstRequest_ = true;
}

// viewDidLoad arms the stored flag and this method clears it before asking, so a second
// notification during or after the check returns at once. A failed check does not arm it again.
void MasterViewController::updates() {
  auto& defaults = fnd::UserDefaults::standard();
  if (!defaults.boolForKey(kPTUpdatesKey)) return;
  defaults.setBool(kPTUpdatesKey, false);
  std::weak_ptr<MasterViewController> weak =
      std::static_pointer_cast<MasterViewController>(shared_from_this());
  DataCenter::sharedDataCenter().checkUpdateByfinishBlock(
      [weak](const fnd::Json& reply) {
        if (auto self = weak.lock()) self->openUpdate(reply);
      },
      [](const std::optional<ServiceError>&) { ZEVOAlertView::hideAllHudViewWithAnimated(true); });
}

// Whole host names are compared without regard to case, so a subdomain of a configured host does
// not match. With no configuration, or a setting that is not a list, the answer is no; entries
// that are empty or not text are passed over.
bool MasterViewController::isTrustedUpdateAddress(const std::string& address) {
  auto host = httpsHost(address);
  if (!host) return false;
  const auto& config = DataCenter::sharedDataCenter().configDic();
  if (!config || !config->is_object()) return false;
  auto it = config->find(kUpdateHostsSetting);
  if (it == config->end() || !it->is_array()) return false;
  for (const auto& entry : *it) {
    if (!entry.is_string()) continue;
    std::string allowed = entry.get<std::string>();
    for (auto& c : allowed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!allowed.empty() && allowed == *host) return true;
  }
  return false;
}

// Takes the path of the first list entry when the reply has one, and the configured store address
// only when it has none. A missing or null path becomes the text "(null)", which meets the same
// check as any other address.
void MasterViewController::openUpdate(const fnd::Json& reply) {
  std::string address;
  const fnd::Json* list = reply.is_object() && reply.contains("list") ? &reply["list"] : nullptr;
  if (list && list->is_array() && !list->empty()) {
    const fnd::Json& first = (*list)[0];
    const fnd::Json path = first.is_object() && first.contains("iosPath") ? first["iosPath"] : fnd::Json();
    address = path.is_string() ? path.get<std::string>() : path.is_null() ? "(null)" : path.dump();
  } else {
    address = configText(kAppStoreSetting).value_or("");
  }
  auto router = VCAirPort::make();
  router->setPasVC(shared_from_this());
  router->ticket()->setClickProgram(address);
  // The address is read back from the ticket, and this one string is both checked and opened, so
  // the check covers exactly what the system receives.
  const std::string target = router->ticket()->clickProgram().value_or("");
  if (!isTrustedUpdateAddress(target)) {
    showUpdateProblem(reply, kUpdateRefusedMessage);
    return;
  }
  // The address goes to the system's opener as it stands, as one argument.
  if (!ui::Application::shared().openURL(target)) {
    showUpdateProblem(reply, kUpdateFailedMessage);
    return;
  }
  // Reached only when the opener accepted the address; after a refusal or a failure the
  // application keeps running behind an alert.
  if (auto delegate = ZEVO_AppDelegate::sharedDelegate()) delegate->exitApplication();
}

void MasterViewController::showUpdateProblem(const fnd::Json& reply, const std::string& message) {
  const fnd::Json* list = reply.is_object() && reply.contains("list") ? &reply["list"] : nullptr;
  const bool forced =
      list && list->is_array() && !list->empty() && (*list)[0].is_object() &&
      ReplyInteger::orZero((*list)[0].value("isupdate", fnd::Json())) == DataCenterUpdate::kUpdateRequired;
  if (!forced) {
    ui::AlertView::make(kUpdateRefusedTitle, message, kOkButton)->show();
    return;
  }
  // A required update keeps the client behind its alert: its one button tries again.
  auto alert = ui::AlertView::make(kUpdateRefusedTitle, message, "", {kRetryButton});
  std::weak_ptr<MasterViewController> weak =
      std::static_pointer_cast<MasterViewController>(shared_from_this());
  // The reply is copied into the handler because the caller's reference may be gone by the time of
  // the click. The retry is posted to the main run loop, so openUpdate, which may show another
  // alert, does not run nested in this alert's own click.
  alert->onClickedButton = [weak, reply](int) {
    if (auto self = weak.lock())
      fnd::RunLoop::main().post([weak, reply] {
        if (auto s = weak.lock()) s->openUpdate(reply);
      });
  };
  alert->show();
}

void MasterViewController::lianxi() {
  auto help = ui::ClassRegistry::makeController(kHelpScreenClass);
  auto navigation = navigationController();
  if (help && navigation) navigation->pushViewController(help, true);
}
