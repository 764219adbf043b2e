/*
 * Plays one programme at the top of the screen, with tabs under it, and takes it from a ticket to
 * a running stream. The ticket is mapped into detailPageInfo_, the state the later steps fill in
 * and read. On-demand programmes then fetch their episodes, after which the play address and the
 * favourite state are asked for and the player starts, if need be after a question about mobile
 * data. The steps are chained by completion blocks that hold the screen weakly. popDetailView
 * drops detailPageInfo_, which tells replies still on their way that the screen was left.
 */
#include "src/detail/PlayDetailViewController.hpp"

#include <algorithm>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/NSStringBpToast.hpp"
#include "src/detail/CommentView.hpp"
#include "src/detail/DetailSelectionView.hpp"
#include "src/detail/JSMessageInputView.hpp"
#include "src/detail/JSMessageTextView.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/library/FavoriteModel.hpp"
#include "src/live/LivePlayDetailModel.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/ProgrammeRecord.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/player/VideoPlayModel.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"

namespace {

// An absent text and an empty one are treated alike.
bool pdvIsNonEmpty(const std::optional<std::string>& text) {
  return text && !text->empty();
}

// Replies the data centre answers with its own notifications (log-in, purchase): the screen
// reacts to those and shows no message of its own.
bool pdvIsAnsweredByNotification(const std::optional<ServiceError>& error) {
  // A failure that carries no error gives false and so still goes to the toast.
  return error && (error->code == 917 || error->code == 30902 || error->code == 136);
}

}  // namespace

// The argument is empty after the move, so the base class is given the member.
void PlayDetailViewController::initWithTicket(std::shared_ptr<VCAirPortTicket> ticket) {
  videoTicket_ = std::move(ticket);
  setTicket(videoTicket_);
}

// popDetailView drops the same registrations; this covers a screen that is destroyed without
// passing through it.
PlayDetailViewController::~PlayDetailViewController() {
  stopObservingFlashSale();
  observers_.clear();
  seriesObserver_.clear();
  if (networkAlert_) networkAlert_->onClickedButton = nullptr;
}

// Needs the screen to be owned by a shared pointer already, so it cannot be used in the
// constructor or the destructor, where shared_from_this throws.
std::shared_ptr<PlayDetailViewController> PlayDetailViewController::self() {
  return std::static_pointer_cast<PlayDetailViewController>(shared_from_this());
}

std::shared_ptr<VideoPlayerKit> PlayDetailViewController::makePlayer() {
  return VideoPlayerKit::videoPlayerWithContainingViewController(shared_from_this(), nullptr, true);
}

int PlayDetailViewController::currentNetworkStatus() const {
  auto app = ZEVO_AppDelegate::sharedDelegate();
  return app ? app->currentStatus() : 0;
}

// Opening.

void PlayDetailViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  // The code from here on dereferences the ticket without a check, so a screen opened without one
  // gets an empty ticket.
  if (!videoTicket_) videoTicket_ = std::make_shared<VCAirPortTicket>();
  const ui::Rect bounds = view()->bounds();
  // A player that is already there is kept, and only its view is placed again.
  if (!videoPlayerViewController_) {
    videoPlayerViewController_ = makePlayer();
    auto& player = *videoPlayerViewController_;
    player.videoType = videoTicket_->playtype();
    player.delegate = std::static_pointer_cast<VideoPlayerDelegate>(self());
    player.allowPortraitFullscreen = false;
    // The result is dropped: the call is made so that the player's view exists before its controls
    // are hidden.
    player.view();
    player.hideControlsAnimated(false);
    addChildViewController(videoPlayerViewController_);
  }
  auto playerView = videoPlayerViewController_->view();
  playerView->setFrame({0, 0, bounds.size.width, kPlayerHeight});
  playerView->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view()->addSubview(playerView);

  controlContainer_ = ui::make<ui::View>();
  controlContainer_->setFrame(
      {0, kPlayerHeight, bounds.size.width, view()->frame().size.height - kPlayerHeight});
  controlContainer_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  view()->addSubview(controlContainer_);

  tempTicket_ = videoTicket_;
  if (videoTicket_->playtype() == VideoPlayModel::kDownloadedFile)
    videoPlayerViewController_->launchFullScreen();
  // The order matters. The bar's button captures the player made above, and prepareToPlay creates
  // the models and the page that resetTabAndDetails works with.
  initNavigationBar();
  prepareToPlay();
  resetTabAndDetails();
  std::weak_ptr<PlayDetailViewController> weak = self();
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this, [weak] {
    if (auto screen = weak.lock()) screen->popDetailView();
  });
  // Kept in a bag apart from observers_, so clearing one leaves the other in place; popDetailView
  // clears both.
  seriesObserver_.add(kSelectSeriesNotification, [weak](const fnd::Notification& n) {
    if (auto screen = weak.lock()) screen->setCenTitle(n);
  });
}

void PlayDetailViewController::initNavigationBar() {
  // Only a first title: startPlay sets it again from the page, which may by then carry the name of
  // an episode.
  setTitle(videoTicket_->title().value_or(""));
  // Sending the picture to a big screen is the player's own action.
  std::weak_ptr<VideoPlayerKit> player = videoPlayerViewController_;
  // The button holds the player weakly, so it does nothing once the player is gone.
  navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
      kAirPlayButtonTitle, ui::BarButtonItemStyle::Plain, [player](ui::BarButtonItem&) {
        if (auto p = player.lock()) p->playByAirPlay();
      }));
  fnd::UserDefaults::standard().setBool(kMoreBLKey, false);
}

// Sets the state back and registers the observers. These are added without emptying the bag first,
// so this belongs to the opening of the screen and not to a change of programme.
void PlayDetailViewController::prepareToPlay() {
  view()->setClipsToBounds(true);
  array_tabs_.clear();
  selectTag_ = 0;
  dateType_ = 1;
  videoPlayModel_ = std::make_shared<VideoPlayModel>();
  livePlayModel_ = std::make_shared<LivePlayDetailModel>();
  detailPageInfo_ = std::make_shared<VideoPageInfo>();
  isSuccessed_ = false;
  std::weak_ptr<PlayDetailViewController> weak = self();
  // Wraps a handler so that it runs only while the screen exists. The locked pointer keeps the
  // screen alive until the handler returns, even if the handler pops it.
  auto on = [this, weak](const char* name,
                         std::function<void(PlayDetailViewController&, const fnd::Notification&)> handler) {
    observers_.add(name, [weak, handler](const fnd::Notification& n) {
      if (auto screen = weak.lock()) handler(*screen, n);
    });
  };
  // The keyboard moves the screen for the comment bar; the flash sale asks for the coupon wallet.
  on(ui::Keyboard::WillShowNotification,
     [](PlayDetailViewController& s, const fnd::Notification& n) { s.liveHandleWillShowKeyboard(n); });
  on(ui::Keyboard::WillHideNotification,
     [](PlayDetailViewController& s, const fnd::Notification& n) { s.liveHandleWillHideKeyboard(n); });
  on(kPlayAuthNotification, [](PlayDetailViewController& s, const fnd::Notification& n) { s.playAuth(n); });
  on(kReLoginNotification, [](PlayDetailViewController& s, const fnd::Notification& n) { s.shouldLogin(n); });
  // The names written out here must match those of the posting side letter for letter, spelling
  // included.
  on("gotrecipt", [](PlayDetailViewController& s, const fnd::Notification& n) { s.purchaseGotRecipt(n); });
  on("loginVCDisMiss", [](PlayDetailViewController& s, const fnd::Notification& n) { s.loginVCDisMiss(n); });
  on("playpinglun", [](PlayDetailViewController& s, const fnd::Notification&) { s.jianpans(); });
  on("MoreButtons", [](PlayDetailViewController& s, const fnd::Notification&) { s.MoreButtonss(); });
  on(kPlayStoreNotification, [](PlayDetailViewController& s, const fnd::Notification& n) { s.playStore(n); });
  on("kAlipaySOAutoValidation",
     [](PlayDetailViewController& s, const fnd::Notification& n) { s.ssoPaymentResult(n); });
  on("getqianggouquan", [](PlayDetailViewController& s, const fnd::Notification&) { s.toGetQiangPaiQuan(); });
}

// For a live channel the first tab depends on hasActivityInfo_, so resetTabAndDetails calls this
// once the programme's info has been answered. A play type outside the three cases leaves
// array_tabs_ as it is.
void PlayDetailViewController::initTabs() {
  switch (videoTicket_->playtype()) {
    case VideoPlayModel::kLiveChannel:
      array_tabs_ = hasActivityInfo_ ? std::vector<std::string>{"抢购", "说说"}
                                     : std::vector<std::string>{"节目", "说说"};
      initLiveTabs();
      break;
    case VideoPlayModel::kOnDemand:
      // The episode tab is put in ahead of the answer and taken out again by fetchVideoInfoAndPlay
      // when there are no episodes.
      array_tabs_ = {kSeriesTab, "详情", "说说", "相关"};
      initVodTabs();
      break;
    case VideoPlayModel::kLiveProgramme:
      array_tabs_ = {"节目", "说说"};
      initLiveTabs();
      break;
    default:
      break;
  }
}

// Joins both outcomes into one callback, where null stands for a failed request.
void PlayDetailViewController::fetchProgramInfo(
    std::function<void(const std::shared_ptr<LiveMediaInfo>&)> completion) {
  livePlayModel_->queryLiveProgrameInfoWithLiveID(
      videoTicket_->url(),
      [completion](const std::shared_ptr<LiveMediaInfo>& info) {
        if (completion) completion(info);
      },
      [completion](const std::optional<ServiceError>&) {
        if (completion) completion(nullptr);
      });
}

// Builds the tabs and starts the chain that leads to playing. A live channel with an address asks
// for its info first, but playing does not wait for that answer. For such a channel initSelectView
// therefore runs twice, once from fetchVideoInfoAndPlay and once when the answer comes.
void PlayDetailViewController::resetTabAndDetails() {
  if (videoTicket_->playtype() != VideoPlayModel::kLiveChannel) {
    initTabs();
  } else if (pdvIsNonEmpty(videoTicket_->url())) {
    std::weak_ptr<PlayDetailViewController> weak = self();
    fetchProgramInfo([weak](const std::shared_ptr<LiveMediaInfo>& info) {
      auto screen = weak.lock();
      if (!screen) return;
      screen->activityMediaInfo_ = info;
      // A failed request leaves the channel with its ordinary tabs.
      screen->hasActivityInfo_ = info != nullptr;
      screen->initTabs();
      screen->initSelectView();
    });
  } else {
    initTabs();
  }
  // Has to come before the fetch, which reads the play type from the page and not from the ticket.
  videoTicketMapedToVideoPageInfo();
  std::weak_ptr<PlayDetailViewController> weak = self();
  fetchVideoInfoAndPlay([weak] {
    if (auto screen = weak.lock()) screen->startPlay();
  });
}

// Copies the ticket into the page and resets what belonged to the previous programme. The page
// object itself is kept, so holders of the pointer see the new values.
void PlayDetailViewController::videoTicketMapedToVideoPageInfo() {
  if (!detailPageInfo_) detailPageInfo_ = std::make_shared<VideoPageInfo>();
  auto& page = *detailPageInfo_;
  auto& ticket = *videoTicket_;
  // Gives null for a record that is not a MediaInfo; the page then has neither media info nor a
  // product id.
  auto media = std::dynamic_pointer_cast<MediaInfo>(ticket.mediaInfo());
  page.setPtype(ticket.playtype());
  page.setPicURL(ticket.picPath());
  page.setMediaInfo(media);
  page.setTitle(ticket.title());
  if (ticket.playtype() == VideoPlayModel::kLiveChannel) {
    // A live channel without an address falls back to its record's live id. The id is written to
    // the ticket too, because later requests are made from the ticket.
    Text id = ticket.url() ? ticket.url() : (media ? media->liveId() : std::nullopt);
    page.setContentId(id);
    ticket.setUrl(id);
  } else {
    page.setContentId(ticket.url());
  }
  page.setProducetId(page.mediaInfo() ? page.mediaInfo()->productID() : std::nullopt);
  page.setPlayedTime(ticket.playedTime());
  page.setCurrentPid(ticket.extraUrl());
  storeBLs_ = false;
  storeLogBLs_ = false;
  // An offer is for the programme it came with: the one mapped now asks anew if it needs one.
  if (payStore_) dissmisPurchaseView();
}

// Readies what a play type needs before playing: nothing for a downloaded file, the tabs' view for
// live types, and the episodes for an on-demand programme. In the last case the completion is not
// called if the screen was left or another ticket took over before the answer.
void PlayDetailViewController::fetchVideoInfoAndPlay(Completion completion) {
  const long ptype = detailPageInfo_->ptype();
  if (ptype == VideoPlayModel::kDownloadedFile) {
    if (completion) completion();
    return;
  }
  if (ptype != VideoPlayModel::kOnDemand) {
    initSelectView();
    if (completion) completion();
    return;
  }
  std::weak_ptr<PlayDetailViewController> weak = self();
  // Whatever the answer, the programme is shown and played; without episodes there is no
  // episode tab.
  auto done = [weak, completion] {
    auto screen = weak.lock();
    if (!screen || !screen->detailPageInfo_) return;
    ui::ProgressHUD::hideAllHUDsForView(screen->view(), true);
    // initTabs adds the tab again for the next programme, so removing it here affects only the
    // current one.
    if (!screen->hasSeries_) std::erase(screen->array_tabs_, std::string(kSeriesTab));
    screen->initSelectView();
    if (completion) completion();
  };
  // The episodes of a programme that another one replaced meanwhile (a second related choice)
  // are dropped: they would name and play that programme under the new one's ticket.
  std::weak_ptr<VCAirPortTicket> asked = videoTicket_;
  // Compares the ticket objects themselves. If the old ticket has been destroyed, lock gives null,
  // which differs from the current ticket and so counts as stale too.
  auto stale = [asked](const PlayDetailViewController& screen) { return screen.videoTicket_ != asked.lock(); };
  // The ticket's record may be of either family (a home item is of the newer one).
  videoPlayModel_->fetchSeriesInfo(
      ProgrammeRecord::of(videoTicket_->mediaInfo()).contentId,
      [weak, done, stale](const std::vector<std::shared_ptr<VideoInfo>>& episodes) {
        auto screen = weak.lock();
        // A screen that was left meanwhile plays nothing.
        if (!screen || !screen->detailPageInfo_ || stale(*screen)) return;
        // Episodes answered as A, B, C are kept as C, B, A, so C is the one opened.
        std::vector<std::shared_ptr<VideoInfo>> reversed(episodes.rbegin(), episodes.rend());
        screen->seriesList_ = reversed;
        screen->detailPageInfo_->setSeriesVideoList(reversed);
        screen->hasSeries_ = !reversed.empty();
        // The first episode's id and title go into the ticket as well as the page, since
        // requestPlayInfo asks by the ticket. An empty first entry leaves both as they were.
        if (screen->hasSeries_ && reversed.front()) {
          const auto& first = *reversed.front();
          screen->detailPageInfo_->setContentId(first.contentId());
          screen->detailPageInfo_->setTitle(first.title());
          screen->videoTicket_->setTitle(first.title());
          screen->videoTicket_->setUrl(first.contentId());
        }
        done();
      },
      [weak, done, stale](const std::optional<ServiceError>&) {
        auto screen = weak.lock();
        if (screen && stale(*screen)) return;
        // The episodes of a programme played before on this screen are not this one's.
        if (screen && screen->detailPageInfo_) {
          screen->hasSeries_ = false;
          screen->seriesList_.clear();
          screen->detailPageInfo_->setSeriesVideoList({});
        }
        done();
      });
}

// Playing.

void PlayDetailViewController::startPlay() {
  // Second half of the opening, run once the page is mapped and any episodes are known.
  setTitle(detailPageInfo_->title().value_or(""));
  std::weak_ptr<PlayDetailViewController> weak = self();
  requestPlayInfo([weak] {
    auto screen = weak.lock();
    if (!screen || !screen->detailPageInfo_ || !screen->videoPlayerViewController_) return;
    auto& player = *screen->videoPlayerViewController_;
    // Handed over before the network question, because the answer to it may start the player later
    // without passing here again.
    player.videoPageInfo = screen->detailPageInfo_;
    player.playedTime = screen->detailPageInfo_->playedTime();
    // A screen opened over this one meanwhile plays first: this one plays when it is shown again.
    if (screen->isCovered()) {
      // viewWillAppear picks this up and carries on with askOrPlay.
      screen->playWhenShown_ = true;
      return;
    }
    screen->askOrPlay();
  });
}

// A screen without a navigation controller counts as not covered.
bool PlayDetailViewController::isCovered() {
  auto navigation = navigationController();
  return navigation && navigation->topViewController() != shared_from_this();
}

// Plays the page, or asks first if the setting is on, the connection is cellular and the user has
// not yet allowed mobile data. It reads the page and the player without a check, so callers make
// sure that both exist.
void PlayDetailViewController::askOrPlay() {
  std::weak_ptr<PlayDetailViewController> weak = self();
  const Text url = playUrlOfPage();
  auto& defaults = fnd::UserDefaults::standard();
  if (defaults.boolForKey(VideoPlayerKit::kNotifyMobileNetworkKey) &&
      ZEVO_AppDelegate::isViaCellularNetWork(currentNetworkStatus()) &&
      !DataCenter::sharedDataCenter().shouldWatchIn3G()) {
    // A second call while the question is showing adds no other one; the open alert keeps the
    // address it was made with.
    if (networkAlert_ && networkAlert_->isVisible()) return;
    networkAlert_ =
        ui::AlertView::make(VideoPlayerKit::kNetworkAlertTitle, VideoPlayerKit::kNetworkAlertMessage,
                            VideoPlayerKit::kNetworkAlertNo, {VideoPlayerKit::kNetworkAlertYes});
    networkAlert_->onClickedButton = [weak, url](int index) {
      auto s = weak.lock();
      if (!s) return;
      // Index 1 is the button that agrees. A refusal is stored as false, so the question comes up
      // again next time.
      DataCenter::sharedDataCenter().setShouldWatchIn3G(index == 1);
      if (index == 1 && s->detailPageInfo_) s->playCurrentPage(url, false);
    };
    networkAlert_->show();
    return;
  }
  playCurrentPage(url, true);
}

PlayDetailViewController::Text PlayDetailViewController::playUrlOfPage() const {
  const Text& url = detailPageInfo_->currentPlayUrl();
  if (!url) return std::nullopt;
  if (detailPageInfo_->ptype() == VideoPlayModel::kDownloadedFile && url->rfind("file://", 0) != 0)
    return "file://" + *url;
  return url;
}

void PlayDetailViewController::playCurrentPage(const Text& url, bool dismissWindow) {
  if (dismissWindow) dissmisPurchaseWindow();
  const auto& page = *detailPageInfo_;
  auto& player = *videoPlayerViewController_;
  // Another programme on the address already loaded (a related programme) starts it again.
  const bool sameStream = url && player.currentUrl() == url;
  // The comparison above has to be made before this call, which hands the player its new address.
  // A page without a content id is played under its live id.
  player.playVideoWithTitle(page.title(), url, page.contentId() ? page.contentId() : page.liveId(), std::nullopt,
                            false, false);
  if (sameStream) player.startLoadedStreamAtPlayedTime();
}

// Fills the page with what the player needs and then goes on to favouriteAndDownloadState. If
// there is no download record or the request fails, the completion is not called and nothing
// starts to play.
void PlayDetailViewController::requestPlayInfo(Completion completion) {
  std::weak_ptr<PlayDetailViewController> weak = self();
  if (videoTicket_->playtype() == VideoPlayModel::kDownloadedFile) {
    // Shared and not a plain local, so that the callback can still write to it after this method
    // has returned.
    auto answered = std::make_shared<bool>(false);
    DownLoadManager::sharedInstance()->fetchDownLoadItemByFilePath(
        videoTicket_->url(), [weak, completion, answered](const std::shared_ptr<DownLoadInfo>& record) {
          *answered = true;
          auto screen = weak.lock();
          if (!screen || !record || !screen->detailPageInfo_) return;
          auto& page = *screen->detailPageInfo_;
          page.setPtype(screen->videoTicket_->playtype());
          page.setPicURL(screen->videoTicket_->picPath());
          page.setCurrentPlayUrl(record->filePath());
          page.setTitle(record->name());
          page.setContentId(record->contentID());
          screen->favouriteAndDownloadState(completion, true);
        });
    // The store answers at once, and only when it has the record.
    if (!*answered) NSStringBpToast::makeToastOnView(kNoDownloadRecordText, view());
    return;
  }
  // A model for this request alone. The success block holds it, so it lives as long as that block
  // does.
  auto model = std::make_shared<VideoPlayModel>();
  model->requestDataByType(
      videoTicket_->playtype(), videoTicket_,
      [weak, completion, model](const std::shared_ptr<VideoPageInfo>& reply) {
        auto screen = weak.lock();
        if (!screen || !reply || !screen->detailPageInfo_) return;
        ui::ProgressHUD::hideAllHUDsForView(screen->view(), true);
        // The reply is copied field by field, so that the play type, picture, played time and
        // episode list already on the page survive it.
        auto page = screen->detailPageInfo_;
        page->setAddTime(reply->addTime());
        page->setChannelid(reply->channelid());
        page->setPlayLimit(reply->playLimit());
        page->setTags(reply->tags());
        page->setTitle(reply->title());
        page->setProducetId(reply->producetId());
        page->setQualityVideoList(reply->qualityVideoList());
        page->setDetailsVideoInfo(reply->detailsVideoInfo());
        // The stream of the quality the user last chose in the player.
        auto stream = screen->videoPlayerViewController_->getMyFavriteWatchQuality(page);
        // Set after the quality list, since the player is asked to choose a stream from this same
        // page. Without a match the page has no address.
        page->setCurrentPlayUrl(stream ? stream->playUrl() : std::nullopt);
        // When there are episodes, the first one's id and title win over those of the reply just
        // copied.
        if (!page->SeriesVideoList().empty() && page->SeriesVideoList().front()) {
          page->setContentId(page->SeriesVideoList().front()->contentId());
          page->setTitle(page->SeriesVideoList().front()->title());
        }
        screen->favouriteAndDownloadState(completion, false);
      },
      [weak](const std::optional<ServiceError>& error) {
        auto screen = weak.lock();
        if (!screen) return;
        ui::ProgressHUD::hideAllHUDsForView(screen->view(), true);
        // One message, on the window, where the play model tells it as well.
        if (!pdvIsAnsweredByNotification(error)) NSErrorBpExtension::makeToast(error);
      });
}

// Last step before playing. Not being logged in, having no id and a failed request all still lead
// to the completion, so the favourite state does not hold up playback.
void PlayDetailViewController::favouriteAndDownloadState(Completion completion, bool downloadedFile) {
  auto page = detailPageInfo_;
  page->setDownLoadStatus(DownLoadManager::sharedInstance()->isIndownLoadListById(page->contentId()));
  // A downloaded file's ticket names its local path: the service knows the programme by the
  // record's content id.
  const Text contentId = downloadedFile ? page->contentId() : videoTicket_->url();
  // Without an id there is nothing to ask: the favourites model would answer neither block.
  if (!DataCenter::sharedDataCenter().isLogin() || !pdvIsNonEmpty(contentId)) {
    if (completion) completion();
    return;
  }
  std::weak_ptr<PlayDetailViewController> weak = self();
  // The success block holds the page itself, so the answer can be stored even if the screen has
  // let go of it.
  FavoriteModel().isParagramInFavoriteListByContentID(
      contentId,
      [page, completion](bool isFavorite) {
        page->setIsFavorite(isFavorite);
        if (completion) completion();
      },
      [weak, completion, downloadedFile](const std::optional<ServiceError>& error) {
        auto screen = weak.lock();
        // The failure is shown only for a downloaded file; otherwise playing goes on without a
        // message.
        if (downloadedFile && screen && !pdvIsAnsweredByNotification(error)) NSErrorBpExtension::makeToast(error);
        if (completion) completion();
      });
}

void PlayDetailViewController::pausePlay() {
  if (videoPlayerViewController_) videoPlayerViewController_->pauseVideo();
}

void PlayDetailViewController::resumePlay() {
  if (videoPlayerViewController_) videoPlayerViewController_->resumeVideoPlay();
}

// Appearing and leaving.

void PlayDetailViewController::viewWillAppear(bool animated) {
  ZEVO_BaseViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
  // The countdown is stopped in viewDidDisappear, so it is started again here and the buying state
  // is read anew.
  if (qianggouView_) {
    qianggouView_->startCountDown();
    qianggouView_->getBuyState();
  }
  // A start that was put off while the screen was covered comes before resuming, because the
  // player has not been given this programme yet. The flag is cleared first so that it starts only
  // once.
  if (playWhenShown_ && detailPageInfo_) {
    playWhenShown_ = false;
    askOrPlay();
  } else if (shouldPlayWhenAppear_) {
    resumePlay();
  }
}

void PlayDetailViewController::viewDidDisappear(bool animated) {
  ZEVO_BaseViewController::viewDidDisappear(animated);
  if (qianggouView_) qianggouView_->endCountDown();
}

// Leaves the screen and cuts what could still call back into it.
void PlayDetailViewController::popDetailView() {
  // Popping may release the last other owner, so this pointer keeps the screen alive to the end of
  // the method.
  auto keep = self();
  // Fetched before the player leaves, because the screen may have no navigation controller after
  // the pop.
  auto navigation = navigationController();
  if (videoPlayerViewController_) videoPlayerViewController_->backss(true);
  // The player pops its host; a player that does not leaves the screen on top, so it goes here.
  if (navigation && navigation->topViewController() == keep) navigation->popViewController(true);
  // A prompt still asking about a mobile network belongs to this screen: it goes with it.
  if (networkAlert_) {
    // The handler goes first: dismissing with index 0 could otherwise run it and store a refusal
    // the user never gave.
    networkAlert_->onClickedButton = nullptr;
    if (networkAlert_->isVisible()) networkAlert_->dismissWithClickedButtonIndex(0, false);
    networkAlert_.reset();
  }
  if (seriesView_) {
    seriesView_->setHasBacked(true);
    seriesView_->setChooseCertainJuji(false);
  }
  ChangeTab_ = nullptr;
  stopObservingFlashSale();
  playWhenShown_ = false;
  // Play and episode replies that come later find no page and stop there.
  detailPageInfo_.reset();
  observers_.clear();
  seriesObserver_.clear();
}

// Notifications and the player's calls.

void PlayDetailViewController::setCenTitle(const fnd::Notification& notification) {
  // The pointer form of any_cast gives null for an object that is not a string, so such a
  // notification is ignored instead of throwing.
  if (const auto* text = std::any_cast<std::string>(&notification.object)) setTitle(*text);
}

// Posts the same object on as a store notification. This screen listens for that as well, so the
// flow continues in playStore.
void PlayDetailViewController::playAuth(const fnd::Notification& notification) {
  ui::ProgressHUD::hideAllHUDsForView(view(), true);
  fnd::NotificationCenter::defaultCenter().post(kPlayStoreNotification, notification.object);
}

void PlayDetailViewController::jianpans() {
  view()->endEditing(true);
}

// Only the two start events matter: they announce the start to others and take the keyboard away
// from the comment field.
void PlayDetailViewController::trackEvent(const std::string& event, const std::string&, const Text&) {
  if (event != VideoPlayerKit::kTrackEventVideoStart && event != VideoPlayerKit::kTrackEventVideoLiveStart)
    return;
  fnd::NotificationCenter::defaultCenter().post(kScrollbarNotification);
  if (commentView_ && commentView_->inputToolBarView()) commentView_->inputToolBarView()->textView()->resignFirstResponder();
}

void PlayDetailViewController::trackEvent(const std::string& event, long seriesIndex) {
  if (event != VideoPlayerKit::kTrackEventVideoSeriesChanged || !seriesView_) return;
  // The view counts from 1, so the player's index 0 selects 1.
  seriesView_->setSelectedIndex(seriesIndex + 1);
}

// The argument is not used: entering and leaving full screen both give the episode view its list
// again and redraw it.
void PlayDetailViewController::setFullScreenToggled(bool) {
  if (!seriesView_) return;
  seriesView_->setDetailList(seriesList_);
  seriesView_->display();
  seriesView_->setNeedsDisplay();
}
