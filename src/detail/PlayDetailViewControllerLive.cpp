// The live tabs under the player: the channel's programme list by day (or the flash sale of a
// channel that runs one), the live talk, the programme choice that plays live or as a replay on
// this screen, reminders as local notifications, and the activity bar whose items put a screen
// of the live shop over the tabs.
#include <cstdio>

#include "platform/foundation/LocalizedStrings.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/LocalNotification.hpp"
#include "platform/ui/TabBar.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "src/account/HuDongViewController.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/commerce/DHPushViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/detail/CommentRequests.hpp"
#include "src/detail/PlayDetailViewController.hpp"
#include "src/detail/RFRecomment.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/live/GoodsView.hpp"
#include "src/live/LiveActivityEXT.hpp"
#include "src/live/LiveActivityInfo.hpp"
#include "src/live/LivePlayDetailModel.hpp"
#include "src/live/ProgramView.hpp"
#include "src/live/RuleDescription.hpp"
#include "src/live/ZhiBoQiangJuanViewController.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/ProgrammeRecord.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/player/VideoPlayModel.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "src/support/NSDateAddition.hpp"

namespace {

using LiveText = std::optional<std::string>;

// An absent text and an empty one both count as missing here, so each fallback between ids or
// pictures below treats the two alike.
bool liveNonEmpty(const LiveText& text) {
  return text && !text->empty();
}

// Formats in two passes: the first snprintf only measures, the second writes into a string of that
// size. The formats may hold only %s places, at most three; arguments beyond those the format uses
// are ignored. A measuring error gives a negative count, which becomes 0 and so an empty text.
std::string liveTextFormat(const char* format, const std::string& a, const std::string& b = "",
                       const std::string& c = "") {
  const int n = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str(), c.c_str());
  std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
  std::snprintf(out.data(), out.size() + 1, format, a.c_str(), b.c_str(), c.c_str());
  return out;
}

// The activity bar's items: title key, picture, selected picture.
struct LiveBarItem {
  // Looked up in the localized strings when the bar is built, so the table itself holds no visible
  // text.
  const char* key;
  const char* image;
  const char* selectedImage;
};
// The position in this table is the item's index everywhere: in the bar, in tabVCs_ and in the
// three constants below. Moving, adding or removing an entry means changing the list in
// tabBarDidSelectItem and the constants with it.
constexpr LiveBarItem kLiveBarItems[] = {
    {"play.detail.live.tab.qp", "live_interact_auction_tab", "live_interact_auction_tab_selected"},
    {"play.detail.live.tab.gz", "live_interact_rule_tab", "live_interact_rule_tab_selected"},
    {"play.detail.live.tab.qq", "live_interact_ticket_tab", "live_interact_ticket_tab_selected"},
    {"play.detail.live.tab.sp", "live_interact_product_tab", "live_interact_product_tab_selected"},
    {"play.detail.live.tab.hd", "live_interact_my_tab", "live_interact_my_tab_selected"},
};
// Indexes into kLiveBarItems and tabVCs_ alike. Item 0 has no constant because it stands for no
// screen: choosing it uncovers the tabs.
constexpr int kLiveRulesItem = 1;
constexpr int kLiveCouponItem = 2;
constexpr int kLiveRecordsItem = 4;

ui::Color liveBarColor() { return ui::Color::rgba(0.169, 0.169, 0.173, 1); }
ui::Color liveSelectedTitleColor() { return ui::Color::rgba(0.878, 0, 0.286, 1); }

// Gives the item's screen as a T, or null for an index out of range, an entry that holds no screen
// (entry 0 is a text) or a screen of another type. any_cast matches the stored type exactly, so
// entries must be stored as ui::ViewControllerRef and not as their own class; otherwise they are
// not found.
template <typename T>
std::shared_ptr<T> liveScreenAt(const std::vector<std::any>& targets, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= targets.size()) return nullptr;
  const auto* screen = std::any_cast<ui::ViewControllerRef>(&targets[static_cast<std::size_t>(index)]);
  return screen ? std::dynamic_pointer_cast<T>(*screen) : nullptr;
}

}  // namespace

// Building the tabs.

void PlayDetailViewController::initLiveTabs() {
  // Filled once and then kept, because the ticket's programme does not stay the opening one:
  // loadParagramListBy replaces it with the programme on air and chooseProgramme brings a new
  // ticket. Reading the channel again later would take those for the channel.
  if (!channelRecord_) {
    // The record the screen opened with, of either family.
    ChannelRecord channel;
    const auto& record = videoTicket_->mediaInfo();
    if (auto info = std::dynamic_pointer_cast<MediaInfo>(record)) {
      channel = {info->liveId(), info->productID(), info->pic_url(), std::nullopt, info->contentProvider()};
      if (auto live = std::dynamic_pointer_cast<LiveMediaInfo>(info)) channel.freeliveId = live->freeliveId();
    } else if (auto item = std::dynamic_pointer_cast<MediaItem>(record)) {
      channel = {item->liveId(), item->productId(), item->cover(), std::nullopt, std::nullopt};
    }
    // A live-channel ticket carries the live id as its url, as chooseProgramme also fills it, so
    // the url stands in when the record names none.
    if (!liveNonEmpty(channel.liveId) && videoTicket_->playtype() == VideoPlayModel::kLiveChannel)
      channel.liveId = videoTicket_->url();
    if (!liveNonEmpty(channel.pic_url)) channel.pic_url = videoTicket_->picPath();
    channelRecord_ = channel;
  }
  // The bar must exist before the first tab view is made, since liveTabFrame takes off the bar's
  // height only when there is a bar. The check on tabBar_ keeps a second call from building
  // another.
  if (!tabBar_ && hasActivityInfo_) {
    setupTabBarItems();
    if (controlContainer_) controlContainer_->addSubview(tabBar_);
  }
  clearViewItems();
  // The switcher is stored in the screen itself, so it holds the screen weakly; a strong pointer
  // would keep the screen alive for good.
  std::weak_ptr<PlayDetailViewController> weak = self();
  ChangeTab_ = [weak](const TabCompletion& completion, long index) {
    auto screen = weak.lock();
    // Selecting the segment reports the choice back: that second call is this one.
    if (!screen || screen->liveSwitchingTo_ == index) return;
    // Set before the completion runs, because that is what calls back. For tab 1: the mark becomes
    // 1, completion(1) selects the segment, the nested call with 1 returns at once, and the view
    // is switched once. The mark then goes back to -1, so a later tap on tab 1 works again.
    screen->liveSwitchingTo_ = index;
    if (completion) completion(index);
    screen->switchLiveTabView(index);
    screen->liveSwitchingTo_ = -1;
  };
}

// The space between the segment control and the activity bar. If the container were 400 high, the
// control 40 and the bar 50, the tab would start at 40 and be 310 high. A container too low for
// both gives height 0, not a negative one.
ui::Rect PlayDetailViewController::liveTabFrame() const {
  const ui::Rect box = controlContainer_ ? controlContainer_->bounds() : ui::Rect{};
  const double top = BPTabSegmentControl::defaultHeight();
  const double bar = tabBar_ ? kActivityBarHeight : 0;
  return {0, top, box.width(), std::max(0.0, box.height() - top - bar)};
}

// Each bringSubviewToFront call puts its view above the earlier ones, so the order of the calls is
// the stacking: tab, then the item's screen, then the bar.
void PlayDetailViewController::showLiveTabView(const ui::ViewRef& tabView) {
  if (!controlContainer_ || !tabView) return;
  if (tabView->superview() != controlContainer_) controlContainer_->addSubview(tabView);
  controlContainer_->bringSubviewToFront(tabView.get());
  // The bar and an item's screen stay over the tabs.
  if (otherTabVcContainer_ && otherTabVcContainer_->superview() == controlContainer_)
    controlContainer_->bringSubviewToFront(otherTabVcContainer_.get());
  if (tabBar_) controlContainer_->bringSubviewToFront(tabBar_.get());
}

// Tab views are made on the first visit and reused later, while their data is asked for or set
// again on each visit. Index 0 is the flash sale when hasActivityInfo_ is set and the programme
// list otherwise; index 1 is the talk; other indexes change nothing.
void PlayDetailViewController::switchLiveTabView(long index) {
  std::weak_ptr<PlayDetailViewController> weak = self();
  if (index == 0 && !hasActivityInfo_) {
    if (!programView_) {
      programView_ = ui::make<ProgramView>(liveTabFrame());
      programView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
      // A negative day on the ticket means none was given: dateType_ then keeps its value, which
      // starts at 1.
      if (videoTicket_->datetype() >= 0) {
        dateType_ = videoTicket_->datetype();
        programView_->setDateType(dateType_);
      }
      programView_->scrollToSelectDate = [weak](std::function<void()> completion, std::int32_t day) {
        if (auto screen = weak.lock()) screen->loadParagramListBy(day);
        // Runs even when the screen is gone, and without waiting for the day's programmes: the
        // request has only been sent by then.
        if (completion) completion();
      };
      programView_->clickPlayTypeButton = [weak](const std::shared_ptr<LiveMediaInfo>& programme, std::int32_t kind) {
        if (auto screen = weak.lock()) screen->chooseProgramme(programme, kind);
      };
    }
    showLiveTabView(programView_);
    // Asks for dateType_, which follows the user's choice, so coming back to this tab shows the
    // day last chosen and not the ticket's day.
    loadParagramListBy(dateType_);
  } else if (index == 0) {
    if (!qianggouView_) {
      qianggouView_ = ui::make<QiangGouView>(liveTabFrame());
      qianggouView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
      qianggouView_->setClipsToBounds(true);
      qianggouView_->setPushDelegate(std::static_pointer_cast<pushLoginViewDelgate>(self()));
      // The returned id is kept because stopObservingFlashSale needs it to take the observer off
      // again.
      activityObserver_ = qianggouView_->currentActivity().observe(
          [weak](const std::shared_ptr<LiveActivityInfo>&, const std::shared_ptr<LiveActivityInfo>& now) {
            if (auto screen = weak.lock()) screen->currentActivityChanged(now);
          });
      // The activity id is read once, when the view is made, and travels inside the block; later
      // changes of the ticket's programme do not alter which activity is asked for.
      auto live = std::dynamic_pointer_cast<LiveMediaInfo>(videoTicket_->mediaInfo());
      const Text activityId = live ? live->activityid() : std::nullopt;
      std::weak_ptr<LivePlayDetailModel> model = livePlayModel_;
      qianggouView_->getActivityMessage = [model, activityId](QiangGouView::ActivitiesBlock finish,
                                                              DataFailedBlock failed) {
        if (auto m = model.lock()) m->getActivityMessage(activityId, std::move(finish), std::move(failed));
      };
      qianggouView_->participateAuction = [] {};
    }
    qianggouView_->setCurrentMediaInfo(activityMediaInfo_);
    qianggouView_->setData(std::any{});
    qianggouView_->startCountDown();
    showLiveTabView(qianggouView_);
  } else if (index == 1) {
    if (!rfcommentView_) rfcommentView_ = makeLiveTalk();
    rfcommentView_->updateCommentData();
    showLiveTabView(rfcommentView_);
  }
}

// Builds the talk from two target functions, one for loading and one for sending. Both look at the
// screen when they are called, so the same view follows a change of programme. With the screen
// gone they return an empty target.
std::shared_ptr<RFRecomment> PlayDetailViewController::makeLiveTalk() {
  auto talk = ui::make<RFRecomment>(liveTabFrame());
  talk->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  std::weak_ptr<PlayDetailViewController> weak = self();
  // Read from the page: the live id of its programme, else the channel's (a page opened from a
  // home item carries a record of the newer family, which the page does not keep). Written to
  // the ticket's programme, with the ticket's title.
  auto readTarget = [weak]() -> CommentRequests::Target {
    auto screen = weak.lock();
    if (!screen || !screen->detailPageInfo_) return {};
    CommentRequests::Target t;
    if (auto live = std::dynamic_pointer_cast<LiveMediaInfo>(screen->detailPageInfo_->mediaInfo()))
      t.rid = live->liveId();
    if (!liveNonEmpty(t.rid) && screen->channelRecord_) t.rid = screen->channelRecord_->liveId;
    t.productId = screen->detailPageInfo_->producetId();
    return t;
  };
  auto writeTarget = [weak]() -> CommentRequests::Target {
    auto screen = weak.lock();
    if (!screen) return {};
    CommentRequests::Target t;
    t.rid = ProgrammeRecord::of(screen->videoTicket_->mediaInfo()).liveId;
    if (screen->detailPageInfo_) t.productId = screen->detailPageInfo_->producetId();
    t.title = screen->videoTicket_->title();
    return t;
  };
  // The loader block is stored in the talk view itself, so its callback holds the view weakly to
  // avoid a cycle.
  std::weak_ptr<RFRecomment> list = talk;
  talk->loadCommentBlock = CommentRequests::loader(
      livePlayModel_, std::weak_ptr<ui::View>(talk), [list](unsigned total) {
        if (auto shown = list.lock()) shown->totalPage = total;
      },
      readTarget, {.hudHolder = view(), .toastOnList = true});
  talk->sendText = CommentRequests::sender(livePlayModel_, writeTarget);
  return talk;
}

// Stops the countdown and takes the observer off. The id goes back to 0, which stands for no
// observer, so a repeated call does not remove it twice. Without a flash-sale view there is
// nothing to stop.
void PlayDetailViewController::stopObservingFlashSale() {
  if (!qianggouView_) return;
  qianggouView_->endCountDown();
  if (activityObserver_) qianggouView_->currentActivity().removeObserver(activityObserver_);
  activityObserver_ = 0;
}

// The programme list.

void PlayDetailViewController::loadParagramListBy(int dayType) {
  // Stored before the request goes out, because the reply is checked against it. If day 1 is asked
  // for and day 2 is chosen before the answer, dateType_ is 2 and the programmes of day 1 are
  // dropped when they come.
  dateType_ = dayType;
  const ChannelRecord channel = channelRecord_.value_or(ChannelRecord{});
  // A ticket that names no channel has no schedule to ask for; the play information tells
  // the user so.
  if (!liveNonEmpty(channel.liveId)) return;
  if (programView_) ZEVOAlertView::showZVHudWithBody(kLiveLoadingText, programView_);
  const Text productID = channel.productID;
  std::weak_ptr<PlayDetailViewController> weak = self();
  // Two separate requests whose replies may come in either order. This one puts the programme on
  // air into the ticket and the page, where the talk finds its live id; the next one fills the
  // list.
  livePlayModel_->requestLiveInfowithLiveId(
      channel.liveId,
      [weak, productID](const std::shared_ptr<LiveMediaInfo>& onAir) {
        auto screen = weak.lock();
        if (!screen || !onAir) return;
        onAir->setProductID(productID);
        screen->videoTicket_->setMediaInfo(onAir);
        if (screen->detailPageInfo_) screen->detailPageInfo_->setMediaInfo(onAir);
      },
      [](const std::optional<ServiceError>&) {});
  livePlayModel_->requestProgramDataWithDateType(
      dayType, channel.liveId,
      [weak, channel, dayType](const std::shared_ptr<LiveMediaInfo>& day) {
        auto screen = weak.lock();
        if (!screen || !day) return;
        ZEVOAlertView::hideAllHudViewInview(screen->view(), true);
        // Another day chosen meanwhile has its own answer coming.
        if (dayType != screen->dateType_) return;
        screen->liveDetaiMedia_ = day;
        // The channel's picture, ids and provider are written onto each programme, because
        // chooseProgramme hands the programme on as the ticket's record and remindProgramme copies
        // these fields. A channel with live id "A" and no free live id gives its programmes "A";
        // with free live id "B" they get "B".
        for (const auto& programme : day->liveList()) {
          if (!programme) continue;
          programme->setPic_url(channel.pic_url);
          programme->setFreeliveId(liveNonEmpty(channel.freeliveId) ? channel.freeliveId : channel.liveId);
          programme->setProductID(channel.productID);
          programme->setContentProvider(channel.contentProvider);
        }
        if (screen->programView_) {
          screen->programView_->setData(std::any(day));
          screen->programView_->scrollToPlayingItem(*screen->videoTicket_, day->liveList());
        }
      },
      [](const std::optional<ServiceError>&) {});
}

// Kind 1 plays the programme live, kind 0 as a replay, and kind 2 only sets a reminder and leaves
// the player running. Any other kind returns before the pause, so playback is not interrupted for
// nothing.
void PlayDetailViewController::chooseProgramme(const std::shared_ptr<LiveMediaInfo>& programme, int kind) {
  if (!programme) return;
  if (videoPlayerViewController_) videoPlayerViewController_->shoucangsuoxialai();
  if (kind == 2) {
    remindProgramme(programme);
    return;
  }
  if (kind != 0 && kind != 1) return;
  pausePlay();
  auto router = VCAirPort::make();
  auto ticket = router->ticket();
  ticket->setUrl(programme->liveId());
  ticket->setExtraUrl(programme->pid());
  ticket->setTitle(programme->title());
  ticket->setMediaInfo(programme);
  ticket->setPlaytype(kind == 1 ? VideoPlayModel::kLiveChannel : VideoPlayModel::kLiveProgramme);
  ticket->setClickProgram(kind == 1 ? "1" : "2");
  // The screen keeps its old ticket until the router's is ready. Then the order matters: the page
  // is mapped from the new ticket before startPlay, which would otherwise start from the page of
  // the previous programme.
  flyInPlace(router, [](PlayDetailViewController& screen, const std::shared_ptr<VCAirPortTicket>& flown) {
    screen.videoTicket_ = flown;
    screen.videoTicketMapedToVideoPageInfo();
    screen.startPlay();
  });
}

// Schedules the reminder only after two checks: the user's reminder setting is on and the start
// time can be read. Each failure shows its own message and schedules nothing.
void PlayDetailViewController::remindProgramme(const std::shared_ptr<LiveMediaInfo>& programme) {
  if (!fnd::UserDefaults::standard().boolForKey(kNotifyLiveKey)) {
    ZEVOAlertView::showZVHudWithBody(kNotifyLiveOffText, programView_, 5, kReminderHudSeconds);
    return;
  }
  auto& q = *programme;
  // A start that cannot be read would fire at once, or never: nothing is scheduled.
  const auto start = NSDateAddition::convertStringToDate(q.startTime().value_or(""), kReminderTimeFormat);
  if (!start) {
    ZEVOAlertView::showZVHudWithBody(ZEVOAlertView::kDataErrorText, programView_, 5, kReminderHudSeconds);
    return;
  }
  // This changes the programme itself, which the list shares, not just the reminder's record.
  if (!q.liveId()) q.setLiveId(std::string());
  // The provider name is the title of the page in the player, not the programme's own provider;
  // without a player or a title it is empty. It goes into both the record and the confirmation
  // text.
  const auto page = videoPlayerViewController_ ? videoPlayerViewController_->videoPageInfo : nullptr;
  const std::string provider = page ? page->title().value_or("") : "";
  // Absent texts are stored as empty ones, so the record has the same keys for each reminder and
  // no null values.
  fnd::Json record = {
      {"freeLiveId", (liveNonEmpty(q.freeliveId()) ? q.freeliveId() : q.liveId()).value_or("")},
      {"title", q.title().value_or("")},
      {"liveId", q.liveId().value_or("")},
      {"cover", q.pic_url().value_or("")},
      {"contenProvider", provider},
      {"productId", q.productID().value_or("")},
      {"startTime", q.startTime().value_or("")},
      {"endTime", q.endTime().value_or("")},
  };
  auto notification = std::make_shared<ui::LocalNotification>();
  notification->timeZone = "";
  notification->alertAction = kReminderAction;
  notification->alertBody = liveTextFormat(kReminderBodyFormat, q.title().value_or(""));
  notification->userInfo = std::move(record);
  notification->soundName = "default";
  // The delay is cut to whole seconds before it is added to the start, so a fraction in the
  // constant would be lost.
  notification->fireDate = *start + std::chrono::seconds(static_cast<int>(kReminderDelay));
  ui::Application::shared().scheduleLocalNotification(notification);
  ZEVOAlertView::showZVHudWithBody(
      liveTextFormat(kReminderSetFormat, provider, q.title().value_or(""), q.startTime().value_or("")), programView_, 5,
      kReminderHudSeconds);
}

// The flash sale's requests to the screen.

void PlayDetailViewController::pushTologinViewDelgate(const std::shared_ptr<ui::ViewController>&) {
  auto router = VCAirPort::make();
  router->setPasVC(shared_from_this());
  router->presentVCWithTag(6);
}

void PlayDetailViewController::toGetQiangPaiQuan() {
  auto router = VCAirPort::make();
  router->setPasVC(shared_from_this());
  // The delegate is set only if the router returns a wallet screen of this type; with another
  // screen, or none, the cast gives null and fanhui will not be called from it.
  if (auto wallet = std::dynamic_pointer_cast<DHPushViewController>(router->presentVCWithTag(7)))
    wallet->setFaiDelegate(std::static_pointer_cast<faiHuiDelegate>(self()));
}

void PlayDetailViewController::fanhui(const std::shared_ptr<DHItemModel>& item) {
  if (qianggouView_) qianggouView_->refreshQiangPaiQuan(item, true);
}

// Called when the flash sale moves to another activity. A null activity leaves the last one in
// place. The item screens are updated only once they exist; before that, currentActivityInfo_
// keeps the activity and tabBarDidSelectItem passes it on when the item is chosen.
void PlayDetailViewController::currentActivityChanged(const std::shared_ptr<LiveActivityInfo>& activity) {
  if (activity) {
    if (activity->ext() && activity->ext()->rules() && !tabVCs_.empty())
      if (auto rules = liveScreenAt<RuleDescription>(tabVCs_, kLiveRulesItem)) rules->setRules(activity->ext()->rules());
    currentActivityInfo_ = activity;
  }
  if (!tabVCs_.empty() && currentActivityInfo_)
    if (auto coupon = liveScreenAt<ZhiBoQiangJuanViewController>(tabVCs_, kLiveCouponItem))
      coupon->setActivityInfo(currentActivityInfo_);
}

// The activity bar.

void PlayDetailViewController::setupTabBarItems() {
  // Placed along the container's lower edge; the flexible top margin keeps it there when the
  // container changes height.
  const ui::Rect box = controlContainer_ ? controlContainer_->bounds() : ui::Rect{};
  tabBar_ = ui::make<ui::TabBar>(ui::Rect{0, box.height() - kActivityBarHeight, box.width(), kActivityBarHeight});
  tabBar_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleTopMargin);
  tabBar_->setTranslucent(false);
  tabBar_->layer().zPosition = 100;
  tabBar_->setBarTintColor(liveBarColor());
  tabBar_->setBackgroundColor(liveBarColor());
  tabBar_->setTintColor(ui::Color::red());
  tabBar_->setSelectedImageTintColor(ui::Color::white());
  std::vector<std::shared_ptr<ui::TabBarItem>> items;
  for (const auto& entry : kLiveBarItems)
    items.push_back(createItemWithTitle(fnd::LocalizedStrings::localizedString(entry.key, ""), entry.image,
                                        entry.selectedImage));
  tabBar_->setItems(std::move(items));
  // Item 0 matches the opening state, in which the tabs are visible and no item's screen covers
  // them.
  tabBar_->setSelectedIndex(0);
  std::weak_ptr<PlayDetailViewController> weak = self();
  // The handler is stored in the bar, so the bar too is held weakly.
  std::weak_ptr<ui::TabBar> bar = tabBar_;
  tabBar_->onSelect = [weak, bar](int index) {
    auto screen = weak.lock();
    auto shown = bar.lock();
    if (!screen || !shown || index < 0 || static_cast<std::size_t>(index) >= shown->items().size()) return;
    // The tapped item is marked first and judged afterwards; tabBarDidSelectItem moves the mark
    // back when it refuses the choice.
    shown->setSelectedIndex(index);
    screen->tabBarDidSelectItem(*shown, shown->items()[static_cast<std::size_t>(index)]);
  };
}

std::shared_ptr<ui::TabBarItem> PlayDetailViewController::createItemWithTitle(const std::string& title,
                                                                              const std::string& image,
                                                                              const std::string& selectedImage) {
  auto item = std::make_shared<ui::TabBarItem>(title, ui::Image::named(image), ui::Image::named(selectedImage));
  item->setTitleTextColor(liveSelectedTitleColor(), ui::ControlState::Selected);
  item->setTitleTextColor(ui::Color::white(), ui::ControlState::Normal);
  item->setTitlePositionAdjustment({0, -2});
  return item;
}

void PlayDetailViewController::tabBarDidSelectItem(ui::TabBar& bar, const std::shared_ptr<ui::TabBarItem>& item) {
  // The screens are made together on the first tap and kept, so each keeps its state between
  // visits. The list follows the order of kLiveBarItems, with an empty text in place of a screen
  // for item 0.
  if (tabVCs_.empty()) {
    auto goods = GoodsView::viewController();
    goods->setVC(shared_from_this());
    ui::ViewControllerRef records = HuDongViewController::myHuDongRecordControll(1);
    tabVCs_ = {std::any(std::string()), std::any(ui::ViewControllerRef(RuleDescription::viewController())),
               std::any(ui::ViewControllerRef(ZhiBoQiangJuanViewController::viewController())),
               std::any(ui::ViewControllerRef(goods)), std::any(records)};
  }
  const auto& items = bar.items();
  const auto found = std::find(items.begin(), items.end(), item);
  if (found == items.end()) return;
  const int n = static_cast<int>(found - items.begin());
  // Puts the mark back on the item in use. On item 0 with no log-in, a tap on item 2 marks 2,
  // presents the log-in and marks 0 again.
  auto goBack = [&bar, this] { bar.setSelectedIndex(lastLiveTabIndex_); };

  if (n == kLiveRulesItem) {
    if (!currentActivityInfo_) {
      ZEVOAlertView::showZVHudWithBody(kNoActivityText, view(), 5, kNoActivitySeconds);
      goBack();
      return;
    }
    if (currentActivityInfo_->ext())
      if (auto rules = liveScreenAt<RuleDescription>(tabVCs_, kLiveRulesItem)) rules->setRules(currentActivityInfo_->ext()->rules());
  }
  if (n == kLiveCouponItem || n == kLiveRecordsItem) {
    if (!DataCenter::sharedDataCenter().isLogin()) {
      auto login = ui::make<LoginViewController>();
      login->view()->setBackgroundColor(ui::Color::white());
      login->setTitle("登录");
      login->setNeedShowMenu(false);
      presentViewController(ui::make<rotateNaviViewController>(login), true);
      goBack();
      return;
    }
    if (n == kLiveCouponItem)
      if (auto coupon = liveScreenAt<ZhiBoQiangJuanViewController>(tabVCs_, kLiveCouponItem))
        coupon->setActivityInfo(currentActivityInfo_);
  }
  // Set only after the refusals above have returned, so it names an item that was really opened
  // and goBack can rely on it.
  lastLiveTabIndex_ = n;

  auto target = liveScreenAt<ui::ViewController>(tabVCs_, n);
  // The item screens are told of coming and going only while this screen is itself visible;
  // otherwise their views are exchanged without appearance calls.
  const bool shown = appearance() == ui::Appearance::Appeared;
  // The item's screen in front hears that it leaves, the new one that it comes.
  auto leaving = [&](const ui::ViewControllerRef& next) {
    auto before = shownTabVc_.lock();
    if (!before || before == next) return;
    if (shown) before->beginAppearanceTransition(false, false);
    before->view()->removeFromSuperview();
    if (shown) before->endAppearanceTransition();
    shownTabVc_.reset();
  };
  // Item 0 has no screen: taking the container away uncovers the live tabs. The item screens stay
  // children and stay in tabVCs_, ready for the next tap.
  if (!target) {
    leaving(nullptr);
    if (otherTabVcContainer_) otherTabVcContainer_->removeFromSuperview();
    return;
  }
  const auto& children = childViewControllers();
  // A screen becomes a child on its first showing only; later taps find it among the children and
  // do not add it twice.
  if (std::find(children.begin(), children.end(), target) == children.end()) addChildViewController(target);
  if (!otherTabVcContainer_) {
    const ui::Rect box = controlContainer_ ? controlContainer_->bounds() : ui::Rect{};
    otherTabVcContainer_ = ui::make<ui::View>(ui::Rect{0, 0, box.width(), box.height() - kActivityBarHeight});
    otherTabVcContainer_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
    otherTabVcContainer_->setBackgroundColor(ui::Color::white());
  }
  leaving(target);
  // Worked out after leaving, which has cleared shownTabVc_ if another screen was in front. A
  // second tap on the current item finds it still set, so its view is placed again without new
  // appearance calls.
  const bool arriving = shown && shownTabVc_.lock() != target;
  auto screenView = target->view();
  // The container starts at 0,0 of its parent, so its frame also serves as the frame of a view
  // inside it. Another origin would shift the screen by that much.
  screenView->setFrame(otherTabVcContainer_->frame());
  screenView->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  screenView->setClipsToBounds(true);
  if (arriving) target->beginAppearanceTransition(true, false);
  // Goes through a copy of the list, because removing a view changes the container's own list
  // during the loop.
  for (const auto& sub : std::vector<ui::ViewRef>(otherTabVcContainer_->subviews())) sub->removeFromSuperview();
  otherTabVcContainer_->addSubview(screenView);
  if (!otherTabVcContainer_->superview() && controlContainer_) controlContainer_->addSubview(otherTabVcContainer_);
  // Adding the container puts it above the bar, so the bar is raised again afterwards to stay
  // visible and within reach.
  if (controlContainer_ && tabBar_) controlContainer_->bringSubviewToFront(tabBar_.get());
  if (arriving) target->endAppearanceTransition();
  shownTabVc_ = target;
}
