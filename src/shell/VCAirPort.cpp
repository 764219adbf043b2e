/*
 * Turns a ticket, which describes what was tapped, into an opened screen. The click type selects a
 * tag, the tag selects a table row, the class registry makes the screen, and the ticket's values
 * are handed to it before it is pushed from the starting screen. Click type 5 switches a main page
 * instead, and 200 stays in place and refreshes the play information. The starting screen must be
 * set before a flight begins. The last functions build web page addresses and decide which of them
 * carry the login token.
 */
#include "src/shell/VCAirPort.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/foundation/UrlParts.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/NSStringBpToast.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/library/FavoriteModel.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "src/shell/rotateNaviViewController.hpp"

namespace {

using Text = std::optional<std::string>;

bool nonEmpty(const Text& text) {
  return text && !text->empty();
}

std::string lower(std::string text) {
  // The unsigned parameter matters: std::tolower is undefined for negative values, which a plain
  // char can hold for a non-ASCII byte.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The live id and the content id of a record of either family; none for a record without them.
Text liveIdOf(const std::shared_ptr<DataModelSetup>& record) {
  if (auto info = std::dynamic_pointer_cast<MediaInfo>(record)) return info->liveId();
  if (auto item = std::dynamic_pointer_cast<MediaItem>(record)) return item->liveId();
  return std::nullopt;
}

Text contentIDOf(const std::shared_ptr<DataModelSetup>& record) {
  if (auto info = std::dynamic_pointer_cast<MediaInfo>(record)) return info->contentID();
  if (auto item = std::dynamic_pointer_cast<MediaItem>(record)) return item->contentId();
  return std::nullopt;
}

// A row's position in the table is its tag, so a row inserted in the middle would shift the
// screens of all later tags. The range check in viewControllerWithTag must match the number of
// rows.
struct TagScreen {
  const char* className;
  const char* storyboard;  // null: made by its name alone
  const char* title;       // null: none from the table
};

// Tags 0 to 18.
constexpr TagScreen kTagScreens[] = {
    {"SearchViewController", nullptr, "搜索"},
    {"channelViewController", nullptr, "频道"},
    {"MasterAreaViewController", nullptr, nullptr},
    {"LiveViewController", nullptr, "直播"},
    {"ZEVOLiveViewController", nullptr, "直播"},
    {"MyOrderContainterViewController", "MyOrder", "我的订单"},
    {"LoginViewController", nullptr, "登录"},
    {"DHPushViewController", nullptr, "我的兑换券"},
    {"MyAddressViewController", nullptr, "地址管理"},
    {"HuDongViewController", nullptr, "我的互动记录"},
    {"MyFavoriteViewController", nullptr, "我的收藏"},
    {"PlayHistoryViewController", nullptr, "播放历史"},
    {"KaJiHuoViewController", nullptr, "卡激活"},
    {"NewSystemSettingViewController", "MyOrder", "设置"},
    {"PlayDetailViewController", nullptr, nullptr},
    {"MasterCategoryViewController", nullptr, nullptr},
    {"MasterAreaViewController", nullptr, nullptr},
    {"MasterAreaViewController", nullptr, nullptr},
    {"JingCaiChildViewController", nullptr, nullptr},
};

// A screen of another type is left alone, and the path is dropped.
void setRequestPath(const ui::ViewControllerRef& screen, Text path) {
  if (auto base = std::dynamic_pointer_cast<ZEVO_BaseViewController>(screen))
    base->setRequestPath(std::move(path));
}

// The pointer is borrowed from the screen and is null when the screen lacks this interface.
AirPortPageScreen* pageOf(const ui::ViewControllerRef& screen) {
  return dynamic_cast<AirPortPageScreen*>(screen.get());
}

}  // namespace

// The other methods use ticket_ without a null check, so a router must have a ticket at all times.
VCAirPort::VCAirPort() : ticket_(TicketRouter::makeTicket()) {}

std::shared_ptr<VCAirPort> VCAirPort::make() {
  return std::shared_ptr<VCAirPort>(new VCAirPort());
}

void VCAirPort::install() {
  registerAirPortPlaceholders();
  TicketRouter::setShared(make());
}

// The router is local to this call. It lives on afterwards only through callbacks that captured
// it, as those of switchInPlace do.
void VCAirPort::startFly(std::shared_ptr<VCAirPortTicket> ticket, std::shared_ptr<ui::ViewController> pasVC) {
  auto router = make();
  if (ticket) router->setTicket(std::move(ticket));
  router->setPasVC(std::move(pasVC));
  router->startFly();
}

// Of the cases below, only 200 leads to a call of the callback; the others just store it. Without
// a starting screen the flight ends silently, and an unlisted click type does nothing.
void VCAirPort::startFly(Finished finished) {
  finished_ = std::move(finished);
  if (!pasVC_) return;
  switch (ticket_->clicktype()) {
    case 0:
      flyToDetail();
      break;
    case 1:
      pushVCWithTag(16);
      break;
    case 2:
      pushVCWithTag(18);
      break;
    case 3:
      pushVCWithTag(15);
      break;
    case 6:
      pushVCWithTag(17);
      break;
    case 5: {
      auto delegate = ZEVO_AppDelegate::sharedDelegate();
      auto navigator = delegate ? delegate->mainViewcontroller() : nullptr;
      // The page at index 1 is the target, so at least two must exist. It gets the ticket before
      // it is selected, so that it can use it when it appears.
      if (!navigator || navigator->containControllers().size() < 2) return;
      if (auto page = std::dynamic_pointer_cast<ZEVO_BaseViewController>(navigator->containControllers()[1]))
        page->setTicket(ticket_);
      navigator->didEndSelectNav(1);
      break;
    }
    case 200:
      switchInPlace();
      break;
    default:
      break;
  }
}

// Reads the click program as a number that says how to play. "2" with a live record gives play
// type 2 with the live id and pid. "1" leaves the ticket as it is. Other values, including text
// that strtol reads as 0, give play type 1 with the content id, unless the play type is already 3.
void VCAirPort::flyToDetail() {
  const auto& record = ticket_->mediaInfo();
  const Text& program = ticket_->clickProgram();
  if (nonEmpty(program)) {
    long n = std::strtol(program->c_str(), nullptr, 10);
    if (n == 2) {
      if (auto live = std::dynamic_pointer_cast<LiveMediaInfo>(record)) {
        ticket_->setPlaytype(2);
        ticket_->setUrl(live->liveId());
        ticket_->setExtraUrl(live->pid());
      }
    } else if (n != 1) {
      if (record && ticket_->playtype() != 3) {
        ticket_->setPlaytype(1);
        ticket_->setUrl(contentIDOf(record));
      }
    }
  }
  // A record with neither id cannot be played, so no screen is pushed.
  if (!nonEmpty(liveIdOf(record)) && !nonEmpty(contentIDOf(record))) return;
  pushVCWithTag(14);
}

std::shared_ptr<ui::View> VCAirPort::pasView() const {
  return pasVC_ ? pasVC_->view() : nullptr;
}

void VCAirPort::hideHuds() {
  ZEVOAlertView::hideAllHudViewInview(pasView(), true);
}

// Keeps the current screen and only refreshes the ticket. The callback receives an empty value, so
// the caller reads the result from the ticket. The closure holds the router until the answer
// comes.
void VCAirPort::switchInPlace() {
  if (!ticket_->url()) {
    ZEVOAlertView::showZVHudWithBody(kNoIdText, 5, 1.0);
    return;
  }
  ZEVOAlertView::showZVHudWithBody(kWaitText, pasView(), 5);
  auto self = shared_from_this();
  requestPlayInfo([self] {
    self->hideHuds();
    if (self->finished_) self->finished_(std::any{});
  });
}

// Only play type 3 needs a lookup: the ticket's url is then a file path in the download records.
// Other types complete at once. A found record becomes a page description in the ticket, with the
// favourite state added for a logged-in user.
void VCAirPort::requestPlayInfo(std::function<void()> completion) {
  if (ticket_->playtype() != 3) {
    if (completion) completion();
    return;
  }
  auto self = shared_from_this();
  auto manager = DownLoadManager::sharedInstance();
  // Shows after the fetch whether its callback has run. The fetch has to answer before it returns:
  // a later answer would be taken for a missing record, and the completion would run twice.
  auto answered = std::make_shared<bool>(false);
  manager->fetchDownLoadItemByFilePath(
      ticket_->url(), [self, completion, manager, answered](const std::shared_ptr<DownLoadInfo>& record) {
        *answered = true;
        auto page = std::make_shared<VideoPageInfo>();
        page->setPtype(self->ticket_->playtype());
        page->setPicURL(self->ticket_->picPath());
        page->setCurrentPlayUrl(record ? record->filePath() : std::nullopt);
        page->setTitle(record ? record->name() : std::nullopt);
        page->setContentId(record ? record->contentID() : std::nullopt);
        self->ticket_->setUserInfo(page);
        page->setDownLoadStatus(manager->isIndownLoadListById(page->contentId()));
        // The ticket gets the page again here because the favourites answer can arrive later, and
        // the completion must find this page there.
        auto finish = [self, page, completion] {
          self->ticket_->setUserInfo(page);
          if (completion) completion();
        };
        if (!DataCenter::sharedDataCenter().isLogin()) {
          finish();
          return;
        }
        if (!nonEmpty(page->contentId())) {
          // The favourites check cannot be asked without a content id: go on without it. The
          // toast comes after the completion, which takes the HUDs away.
          self->hideHuds();
          finish();
          NSStringBpToast::makeToast(kNoContentIdText);
          return;
        }
        // Both outcomes run the completion, so a failed check does not stop playback; the page
        // then keeps the favourite state it was created with.
        FavoriteModel().isParagramInFavoriteListByContentID(
            page->contentId(),
            [self, page, finish](bool isFavorite) {
              self->hideHuds();
              page->setIsFavorite(isFavorite);
              finish();
            },
            [self, finish](const std::optional<ServiceError>& error) {
              self->hideHuds();
              finish();
              NSErrorBpExtension::makeToast(error);
            });
      });
  if (*answered) return;
  // No record of that file: the switch ends here rather than waiting.
  hideHuds();
  if (completion) completion();
  NSStringBpToast::makeToast(kNoRecordText);
}

// Copies the title, click type, click parameter and the record itself. The url and play type keep
// their earlier values until flyToDetail sets them, and a null starting screen makes the flight
// end at once.
void VCAirPort::startFlyWithModel(const std::shared_ptr<DataModelSetup>& record, ui::ViewControllerRef fromVC,
                                  Finished finished) {
  if (!record) return;
  ticket_->setTitle(record->title());
  ticket_->setClicktype(static_cast<std::int32_t>(record->clickType()));
  ticket_->setClickProgram(record->clickParam());
  ticket_->setMediaInfo(record);
  pasVC_ = std::move(fromVC);
  startFly(std::move(finished));
}

// Fills the ticket and opens nothing. For a live record the free live id wins: with free id "7"
// and live id "9" the url is "7". The play type is 0, or 2 with the pid as extra url when both
// content id and product id are present. Another record uses its content id and play type 1.
void VCAirPort::setupAirPortForMediaInfo(const std::shared_ptr<MediaInfo>& record) {
  if (!record) return;
  Text id;
  if (auto live = std::dynamic_pointer_cast<LiveMediaInfo>(record)) {
    if (nonEmpty(live->freeliveId()))
      id = live->freeliveId();
    else if (nonEmpty(live->liveId()))
      id = live->liveId();
    ticket_->setPlaytype(0);
    if (nonEmpty(live->contentID()) && nonEmpty(live->productID())) {
      ticket_->setPlaytype(2);
      ticket_->setExtraUrl(live->pid());
    }
  } else {
    id = record->contentID();
    ticket_->setPlaytype(1);
  }
  // A live record with neither id clears the url, and switchInPlace then shows its message instead
  // of going on.
  ticket_->setUrl(id);
  ticket_->setClickProgram(record->clickParam());
  ticket_->setClicktype(static_cast<std::int32_t>(record->clickType()));
  ticket_->setMediaInfo(record);
  ticket_->setProductID(record->productID());
  ticket_->setPicPath(record->cover());
  ticket_->setTitle(record->title());
}

ui::ViewControllerRef VCAirPort::viewControllerWithTag(long tag) {
  // Keeps the index inside the table. An unknown tag and an unregistered class both give null,
  // which the callers take as nothing to open.
  if (tag < 0 || tag > kMaxTag) return nullptr;
  const TagScreen& entry = kTagScreens[tag];
  ui::ViewControllerRef screen =
      entry.storyboard ? ui::ClassRegistry::makeStoryboardController(entry.storyboard, entry.className)
                       : ui::ClassRegistry::makeController(entry.className);
  if (!screen) return nullptr;
  if (entry.title) screen->setTitle(entry.title);
  const auto& t = *ticket_;
  // Tags 2, 16 and 17 share one class and differ only in what is set here. Titles set here replace
  // the one from the table.
  switch (tag) {
    case 2:
      setRequestPath(screen, kActivitiesPath);
      break;
    case 14:
      if (auto play = dynamic_cast<AirPortPlayScreen*>(screen.get())) play->initWithTicket(ticket_);
      break;
    case 15:
      screen->setTitle(t.title().value_or(""));
      setRequestPath(screen, t.clickProgram());
      if (auto page = pageOf(screen)) {
        // A missing product id and one that is not a number both become 0.
        page->setProductID(std::strtol(t.productID().value_or("0").c_str(), nullptr, 10));
        page->setCategoryItemHidden(false);
        page->setShouldShowShaiXuanMenu(true);
      }
      break;
    case 16:
      screen->setTitle(t.title().value_or(""));
      setRequestPath(screen, t.clickProgram());
      if (auto page = pageOf(screen)) page->setProductID(110);
      break;
    case 17:
      // A screen that names the page itself sets pathStr; a record's "more" link or item of
      // click type 6 carries its page path as the click parameter, which is in the ticket.
      setRequestPath(screen, nonEmpty(pathStr_) ? pathStr_ : t.clickProgram());
      break;
    case 18: {
      auto delegate = ZEVO_AppDelegate::sharedDelegate();
      Text token = delegate ? delegate->token() : std::nullopt;
      screen->setTitle(t.title().value_or(""));
      if (auto web = dynamic_cast<AirPortWebScreen*>(screen.get())) {
        // Without a token the address is used as it is.
        web->setWebAddress(webAddressWithToken(t.clickProgram().value_or(""), token));
        web->setShouYe(shouYe_);
      }
      break;
    }
    default:
      break;
  }
  return screen;
}

// Returns the screen even when there is no navigation controller to push it on, so a non-null
// result does not prove that it is shown.
ui::ViewControllerRef VCAirPort::pushVCWithTag(long tag) {
  auto screen = viewControllerWithTag(tag);
  if (!screen) return nullptr;
  screen->hidesBottomBarWhenPushed = true;
  // The ticket's title beats the table's: tag 1 shows "频道" only while the ticket has none.
  if (ticket_->title()) screen->setTitle(*ticket_->title());
  auto navigation = pasVC_ ? pasVC_->navigationController() : nullptr;
  if (navigation && !navigation->viewControllers().empty()) {
    // A play screen about to be covered is paused and told to resume when it appears again. This
    // must happen before the push, while it is still the last on the stack.
    if (auto playing = dynamic_cast<AirPortPlayScreen*>(navigation->viewControllers().back().get())) {
      playing->pausePlay();
      playing->setShouldPlayWhenAppear(true);
    }
  }
  pushVC(screen);
  return screen;
}

ui::ViewControllerRef VCAirPort::presentVCWithTag(long tag) {
  auto screen = viewControllerWithTag(tag);
  if (!screen) return nullptr;
  // The new screen becomes the root of its own navigation controller, so the back button installed
  // next dismisses it. Without a starting screen it is returned but not presented.
  if (pasVC_) pasVC_->presentViewController(ui::make<rotateNaviViewController>(screen), true);
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*screen);
  return screen;
}

void VCAirPort::pushVC(const ui::ViewControllerRef& screen) {
  auto navigation = pasVC_ ? pasVC_->navigationController() : nullptr;
  if (navigation && screen) navigation->pushViewController(screen, true);
}

void VCAirPort::pushVC(const ui::ViewControllerRef& screen, const ui::ViewControllerRef& fromVC) {
  auto router = make();
  router->setPasVC(fromVC);
  router->pushVC(screen);
}

// ---- the web page's address

std::optional<std::string> VCAirPort::hostOf(const std::string& address) {
  auto parts = fnd::UrlParts::parse(address);
  if (!parts) return std::nullopt;
  return parts->host;
}

// Accepts an address only if its host can be read in one way. The raw text is checked before
// parsing because URL parsers disagree on some characters: browsers treat a backslash as a slash,
// so they could open another host than the one parsed here.
bool VCAirPort::hasPlainAuthority(const std::string& address) {
  auto authority = fnd::UrlParts::rawAuthority(address);
  if (!authority || authority->empty()) return false;
  // With a signed char, bytes above 0x7f would be negative and count as control characters.
  for (unsigned char c : *authority)
    if (c == '@' || c == '\\' || c <= 0x20 || c == 0x7f) return false;
  auto parts = fnd::UrlParts::parse(address);
  return parts && !parts->hasUserInfo;
}

// Collected anew on each call, so a changed setting applies to the next page. The base address's
// host passes through hostOf, like the page's host it is compared with. Entries that are empty or
// not strings are skipped.
std::vector<std::string> VCAirPort::ownHosts() {
  std::vector<std::string> hosts;
  if (auto base = fnd::UserDefaults::standard().string(ZEVO_AppDelegate::kInterfaceBaseKey)) {
    if (auto host = hostOf(*base)) hosts.push_back(*host);
  }
  const auto& config = DataCenter::sharedDataCenter().configDic();
  if (config && config->is_object()) {
    auto list = config->find(kOwnHostsSetting);
    if (list != config->end() && list->is_array()) {
      for (const auto& host : *list)
        if (host.is_string() && !host.get<std::string>().empty())
          hosts.push_back(lower(host.get<std::string>()));
    }
  }
  return hosts;
}

// Sets one query item and keeps the others in order. With key "token" and value "a b",
// "p?a=1&Token=x&b=2#f" becomes "p?a=1&token=a%20b&b=2#f".
std::string VCAirPort::setQueryItem(const std::string& address, const std::string& key,
                                    const std::string& value) {
  // The fragment is split off first, because a question mark after the hash does not start a
  // query.
  auto hash = address.find('#');
  std::string head = address.substr(0, hash);
  std::string fragment = hash == std::string::npos ? "" : address.substr(hash);
  std::string item = key + "=";
  static const char* kHex = "0123456789ABCDEF";
  // Encodes byte by byte: 0xC3 gives 12 and 3, hence "%C3". The unsigned type keeps the table
  // index from going negative.
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      item += static_cast<char>(c);
    } else {
      item += '%';
      item += kHex[c >> 4];
      item += kHex[c & 15];
    }
  }
  auto question = head.find('?');
  if (question == std::string::npos) return head + "?" + item + fragment;
  // The query's items in order; the first item of that name takes the new value, later ones go.
  std::string query = head.substr(question + 1);
  std::string rebuilt;
  bool placed = false;
  std::size_t from = 0;
  // The bound includes the end, so an empty query or a trailing ampersand yields one last empty
  // item, which is dropped.
  while (from <= query.size()) {
    auto amp = query.find('&', from);
    std::string current = query.substr(from, amp == std::string::npos ? std::string::npos : amp - from);
    std::string name = current.substr(0, current.find('='));
    // Names match regardless of case, and an item without an equals sign counts as a name, so a
    // bare "token" is replaced too.
    if (lower(name) == lower(key)) {
      if (!placed) {
        rebuilt += (rebuilt.empty() ? "" : "&") + item;
        placed = true;
      }
    } else if (!current.empty()) {
      rebuilt += (rebuilt.empty() ? "" : "&") + current;
    }
    if (amp == std::string::npos) break;
    from = amp + 1;
  }
  if (!placed) rebuilt += (rebuilt.empty() ? "" : "&") + item;
  return head.substr(0, question + 1) + rebuilt + fragment;
}

// Every check that fails returns the address unchanged, so the page still opens, only without the
// token. The token is added only for https, a plain authority and a listed host.
std::string VCAirPort::webAddressWithToken(const std::string& address,
                                           const std::optional<std::string>& token) {
  if (!nonEmpty(token)) return address;
  // On an address shorter than eight characters substr returns what there is, and the comparison
  // fails.
  if (lower(address.substr(0, 8)) != "https://" || !hasPlainAuthority(address)) return address;
  auto host = hostOf(address);
  if (!host) return address;
  auto own = ownHosts();
  // The whole host must be equal, so a subdomain of a listed host needs its own entry.
  if (std::find(own.begin(), own.end(), *host) == own.end()) return address;
  return setQueryItem(address, "token", *token);
}
