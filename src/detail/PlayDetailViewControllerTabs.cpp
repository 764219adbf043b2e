// The tabs under the player: the segment control and its switching protocol, the four tabs of an
// on-demand programme with the requests they send, the related choice that plays another
// programme on the same screen, the more-comments screen, and the keyboard that moves the screen.
#include <cstdlib>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/detail/CommentRequests.hpp"
#include "src/detail/CommentView.hpp"
#include "src/detail/DetailSelectionView.hpp"
#include "src/detail/JSMessageInputView.hpp"
#include "src/detail/JSMessageTextView.hpp"
#include "src/detail/MoreCommentViewController.hpp"
#include "src/detail/PlayDetailViewController.hpp"
#include "src/detail/UIViewAnimationOptionsForCurve.hpp"
#include "src/detail/detailsView.hpp"
#include "src/detail/recommendedView.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/live/LivePlayDetailModel.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/ProgrammeRecord.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/player/VideoPlayModel.hpp"
#include "src/shell/VCAirPort.hpp"

namespace {

constexpr const char* kLoadingText = CommentRequests::kLoadingText;
// The comment field's scroll offset is stored under this key the first time the keyboard rises,
// and reused from then on.
constexpr const char* kCommentIconOffsetKey = "commentIconY_offset";
// The space between the player's height and the top of the comment and related tabs.
constexpr double kCommentTop = 45;
constexpr double kKeyboardLift = 100;
constexpr double kViewTop = 64;

// The integer a text holds, when it holds one.
std::optional<long> integerOf(const std::optional<std::string>& text) {
  // A text needs only to begin with a number: "11" and "11a" both give 11. For "abc" strtol moves
  // nothing, end stays at the start, and the result is none rather than a misleading 0.
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text->c_str(), &end, 10);
  if (end == text->c_str()) return std::nullopt;
  return value;
}

// A missing text becomes JSON null, which stays distinct from an empty string for the view that
// receives it.
fnd::Json jsonText(const std::optional<std::string>& text) {
  return text ? fnd::Json(*text) : fnd::Json();
}

// The failure of a tab's request, as a toast unless the data centre answered it with the log-in
// or purchase window.
void toastUnlessAnswered(const std::optional<ServiceError>& error) {
  if (!DataCenter::isAnsweredByNotification(error)) NSErrorBpExtension::makeToast(error);
}

}  // namespace

// The segment control and the switching protocol.

void PlayDetailViewController::initSelectView() {
  // The titles and the switcher must be in place before this call. An existing control gets the
  // new titles and keeps its handler; either way the first tab is then opened.
  if (segControl_) {
    segControl_->setTitles(array_tabs_);
  } else {
    // The control belongs to the screen and holds this handler, so the handler must hold the
    // screen weakly.
    std::weak_ptr<PlayDetailViewController> weak = self();
    const double width = controlContainer_ ? controlContainer_->bounds().width() : view()->bounds().width();
    segControl_ = ui::make<BPTabSegmentControl>(ui::Rect{0, 0, width, BPTabSegmentControl::defaultHeight()},
                                                array_tabs_, [weak](int index) {
                                                  if (auto screen = weak.lock()) screen->switchButton(index);
                                                });
    segControl_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
    if (controlContainer_) controlContainer_->addSubview(segControl_);
  }
  switchButton(0);
  // Comes after the switch, because opening the first tab can be what creates the series view.
  if (seriesView_) seriesView_->setHasBacked(false);
}

// Switching takes two steps: the installed switcher shows the tab's content, then calls the
// completion, which marks the segment and records the index. Without a switcher nothing happens.
void PlayDetailViewController::switchButton(long index) {
  if (!ChangeTab_) return;
  // The switcher may drop itself (a new tab set): it runs from a copy.
  auto change = ChangeTab_;
  std::weak_ptr<PlayDetailViewController> weak = self();
  // The completion uses the index captured here and ignores its argument, which the on-demand
  // switcher passes as 0.
  change(
      [weak, index](long) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->setSelectButton(index);
        screen->selectTag_ = static_cast<unsigned>(index);
      },
      index);
}

// The index is recorded at once, so it is kept even when no switcher is installed yet;
// switchButton records it again on completion.
void PlayDetailViewController::setSelectTag(long index) {
  selectTag_ = static_cast<unsigned>(index);
  switchButton(index);
}

void PlayDetailViewController::setSelectButton(long index) {
  if (segControl_) segControl_->selectAtIndex(static_cast<int>(index));
}

// Drops the comment list alone, so the next visit to that tab builds a new one. The other tab
// views stay.
void PlayDetailViewController::clearViewItems() {
  if (commentView_) commentView_->removeFromSuperview();
  commentView_.reset();
}

void PlayDetailViewController::initVodTabs() {
  clearViewItems();
  std::weak_ptr<PlayDetailViewController> weak = self();
  // Stored in the screen itself, hence the weak pointer. The completion runs after the content is
  // shown, also for an index that maps to no tab.
  ChangeTab_ = [weak](const TabCompletion& completion, long index) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->switchVodTab(index);
    if (completion) completion(0);
  };
}

// The tab views.

ui::Rect PlayDetailViewController::lowerTabFrame() {
  // A player 180 high in a view 320 by 568 gives a top of 225 and a height of 343, so the tab ends
  // at the view's lower edge. The player must exist by now.
  const double top = videoPlayerViewController_->view()->frame().height() + kCommentTop;
  return {0, top, view()->bounds().width(), view()->frame().height() - top};
}

// The grid talks to the player directly, not through the screen. Holding the player weakly means
// that a tap after it has gone plays nothing and a download request answers false.
std::shared_ptr<DetailSelectionView> PlayDetailViewController::makeSeriesView(double height) {
  auto grid = ui::make<DetailSelectionView>(ui::Rect{0, 225, view()->frame().width(), height});
  std::weak_ptr<VideoPlayerKit> player = videoPlayerViewController_;
  grid->setSelectIndexs([player](long index) {
    auto p = player.lock();
    if (!p) return;
    // Set first, because the play call has no argument to say which episode is meant.
    p->seriesIndex = index;
    p->playSeriesVideo();
  });
  grid->setDownloadIndexs([player](const DetailSelectionView::Text& contentId,
                                   const std::shared_ptr<PICircularProgressView>& badge) {
    auto p = player.lock();
    return p && p->addDownLoadList(contentId, badge);
  });
  return grid;
}

// The loader and the sender share one target function, so reading and writing comments refer to
// the same programme. With the screen gone, the target is empty.
std::shared_ptr<CommentView> PlayDetailViewController::makeCommentView() {
  auto list = ui::make<CommentView>(lowerTabFrame());
  std::weak_ptr<PlayDetailViewController> weak = self();
  // The programme is the one on the ticket when the list asks.
  auto target = [weak]() -> CommentRequests::Target {
    auto screen = weak.lock();
    if (!screen) return {};
    const auto media = ProgrammeRecord::of(screen->videoTicket_->mediaInfo());
    return {media.contentId, media.productId, media.title};
  };
  list->loadCommentBlock = CommentRequests::loader(livePlayModel_, list, target, {.hudHolder = list});
  list->sendText = CommentRequests::sender(livePlayModel_, target);
  return list;
}

std::shared_ptr<recommendedView> PlayDetailViewController::makeRecomView() {
  auto related = ui::make<recommendedView>(lowerTabFrame());
  std::weak_ptr<PlayDetailViewController> weak = self();
  related->setSelectCell([weak](const std::shared_ptr<MediaInfo>& record, const ui::IndexPath&) {
    if (auto screen = weak.lock()) screen->playRelated(record);
  });
  return related;
}

// The on-demand switcher.

void PlayDetailViewController::switchVodTab(long index) {
  // Read afresh on each switch, since playRelated can put another programme on the same screen.
  const auto media = ProgrammeRecord::of(videoTicket_->mediaInfo());
  const Text& contentId = media.contentId;
  view()->endEditing(true);
  std::weak_ptr<PlayDetailViewController> weak = self();
  // The control's position isn't the tab's identity: tabIndexMap translates it to 0 for episodes,
  // 1 for details, 2 for comments and 3 for related programmes.
  switch (tabIndexMap(index)) {
    case 0: {
      // The grid is made on the first visit and kept; its list and layout are set again on every
      // visit.
      if (!seriesView_) {
        seriesView_ = makeSeriesView(view()->frame().height());
        view()->addSubview(seriesView_);
        videoPlayerViewController_->FavoriteID = contentId.value_or("");
      }
      view()->bringSubviewToFront(seriesView_.get());
      seriesView_->setDetailList(seriesList_);
      seriesView_->setChooseCertainJuji(false);
      // Two categories always list their episodes by title.
      const auto category = integerOf(media.categoryId);
      const bool titled = category && (*category == 11 || *category == 434);
      seriesView_->display(titled ? fnd::Json("4") : jsonText(tempTicket_->clickProgram()));
      seriesView_->setNeedsDisplay();
      break;
    }
    case 1: {
      // Made anew on each visit. The answer below depends on this, as it recognises an outdated
      // request by its view no longer being the current one.
      if (detailView_) detailView_->removeFromSuperview();
      detailView_ = ui::make<detailsView>(ui::Rect{0, 225, view()->frame().width(), view()->frame().height()});
      view()->addSubview(detailView_);
      view()->bringSubviewToFront(detailView_.get());
      ZEVOAlertView::showZVHudWithBody(kLoadingText, view());
      // The click parameter the details are laid out by: the content type's, else the ticket's.
      fnd::Json clickParam = jsonText(videoTicket_->clickProgram());
      // A content type of 103 gives "3", 104 gives "4" and 102 gives "5". Another type, or a text
      // that isn't a number, keeps the ticket's value.
      if (const auto type = integerOf(media.contentType)) {
        if (*type == 103) clickParam = "3";
        if (*type == 104) clickParam = "4";
        if (*type == 102) clickParam = "5";
      }
      // Weak, so a waiting request doesn't keep a replaced view alive.
      std::weak_ptr<detailsView> shown = detailView_;
      videoPlayModel_->fetchVODMediaInfo(
          contentId, true,
          [weak, shown, clickParam](const std::shared_ptr<VideoInfo>& info) {
            auto screen = weak.lock();
            auto view = shown.lock();
            // A details view replaced meanwhile (another visit, another programme) was asking
            // for what the page no longer shows.
            if (!screen || !view || view != screen->detailView_) return;
            // The page info is updated after the test above, so a late answer can't put another
            // programme's details into it.
            if (screen->detailPageInfo_) screen->detailPageInfo_->setDetailsVideoInfo(info);
            view->setData(info, clickParam);
          },
          toastUnlessAnswered);
      break;
    }
    case 2:
      if (!commentView_) {
        commentView_ = makeCommentView();
        view()->addSubview(commentView_);
      }
      // Asked for on each visit, so a kept list also shows comments written since.
      commentView_->updateCommentData();
      view()->bringSubviewToFront(commentView_.get());
      break;
    case 3: {
      if (!recomView_) {
        recomView_ = makeRecomView();
        view()->addSubview(recomView_);
      }
      if (seriesView_) {
        seriesView_->setChooseCertainJuji(false);
        seriesView_->setHasBacked(true);
      }
      // The waiting message is put on the related view itself, so both answers can take it away
      // there without touching messages elsewhere.
      ZEVOAlertView::showZVHudWithBody(kLoadingText, recomView_);
      const Text productId = relatedProductId();
      std::weak_ptr<recommendedView> related = recomView_;
      videoPlayModel_->requestLikeProgramWithContentID(
          contentId, productId,
          [weak, related](const fnd::Json& reply) {
            if (auto view = related.lock()) ZEVOAlertView::hideAllHudViewInview(view, true);
            if (auto screen = weak.lock()) screen->configRecommentView(reply);
          },
          [related](const std::optional<ServiceError>& error) {
            // The message goes before the error is shown, and also when the error was already
            // answered by a window and no toast follows.
            if (auto view = related.lock()) ZEVOAlertView::hideAllHudViewInview(view, true);
            toastUnlessAnswered(error);
          });
      // The tab comes forward without waiting for the reply, so the waiting message is seen in it.
      view()->bringSubviewToFront(recomView_.get());
      break;
    }
    default:
      break;
  }
}

// Tries the programme's record, then the first episode, and ends with an empty text, so the
// request gets a value in each case.
PlayDetailViewController::Text PlayDetailViewController::relatedProductId() const {
  const auto media = ProgrammeRecord::of(videoTicket_->mediaInfo());
  if (media.productId) return media.productId;
  if (!seriesList_.empty() && seriesList_.front() && seriesList_.front()->productId())
    return seriesList_.front()->productId();
  return "";
}

// The view takes the reply twice: as the records read from it and as the raw data. A reply that
// arrives when there is no related view is dropped.
void PlayDetailViewController::configRecommentView(const fnd::Json& reply) {
  if (!recomView_) return;
  recomView_->setRecommendedList(recommendedView::recordsOfReply(reply));
  recomView_->setData(std::any(reply));
}

// The related choice: the same screen plays the chosen programme with its own tabs.
void PlayDetailViewController::playRelated(const std::shared_ptr<MediaInfo>& record) {
  if (!record) return;
  // The old programme's episodes are taken out of the page info and playback is paused before the
  // new programme is looked up.
  if (detailPageInfo_) detailPageInfo_->setSeriesVideoList({});
  pausePlay();
  auto router = VCAirPort::make();
  router->setupAirPortForMediaInfo(record);
  flyInPlace(router, [](PlayDetailViewController& screen, const std::shared_ptr<VCAirPortTicket>& ticket) {
    if (screen.seriesView_) {
      screen.seriesView_->setChooseCertainJuji(false);
      screen.seriesView_->setHasBacked(true);
    }
    // The order matters: the page info is derived from the ticket, and the tabs are rebuilt after
    // both. Replacing the ticket also makes the answer to a purchase still under way count as
    // outdated.
    screen.videoTicket_ = ticket;
    screen.videoTicketMapedToVideoPageInfo();
    screen.resetTabAndDetails();
  });
}

// Sends the router off with this screen as its destination controller and hands the resulting
// ticket to the caller. The click type and the controller have to be set before the flight starts.
void PlayDetailViewController::flyInPlace(const std::shared_ptr<VCAirPort>& router, Arrived arrived) {
  router->ticket()->setClicktype(200);
  router->setPasVC(shared_from_this());
  std::weak_ptr<PlayDetailViewController> weak = self();
  // The router gets this callback, so the callback holds it weakly to avoid a cycle. If the router
  // or the screen has gone by then, the arrival is dropped.
  std::weak_ptr<VCAirPort> weakRouter = router;
  router->startFly([weak, weakRouter, arrived](const std::any&) {
    auto screen = weak.lock();
    auto flown = weakRouter.lock();
    // A screen that was left meanwhile plays nothing.
    if (!screen || !flown || !screen->detailPageInfo_) return;
    arrived(*screen, flown->ticket());
  });
}

// The more-comments screen.

void PlayDetailViewController::MoreButtonss() {
  jianpans();
  auto navigation = navigationController();
  if (!navigation) return;
  auto more = ui::make<MoreCommentViewController>();
  // The ticket and page info are set before the push, so the new screen has them when its view is
  // loaded. Without a navigation controller no screen is made.
  more->setVideoTicket(videoTicket_);
  more->setDetailPageInfo(detailPageInfo_);
  navigation->pushViewController(more, true);
}

// The keyboard.

void PlayDetailViewController::liveHandleWillShowKeyboard(const fnd::Notification& notification) {
  // The end frame is read now and captured by value, as the animation block may run after the
  // notification is gone.
  const ui::Rect end = ui::Keyboard::endFrame(notification);
  std::weak_ptr<PlayDetailViewController> weak = self();
  UIViewAnimationOptionsForCurve::animateAlongKeyboard(notification, [weak, end] {
    auto screen = weak.lock();
    if (!screen) return;
    ui::Rect frame = screen->view()->frame();
    // The position is set outright, not moved by a step, so a second notification for a taller
    // keyboard doesn't add up. A keyboard 216 high gives y = -116: the view rises by its height
    // less kKeyboardLift.
    frame.origin.y = 0 - (end.height() - kKeyboardLift);
    screen->view()->setFrame(frame);
    if (!screen->commentView_ || !screen->commentView_->inputToolBarView()) return;
    const auto& field = screen->commentView_->inputToolBarView()->textView();
    auto& defaults = fnd::UserDefaults::standard();
    long long y = defaults.integerForKey(kCommentIconOffsetKey);
    // A stored 0 stands for not measured yet. The first time, an offset of 0 becomes -2 and is
    // saved; later rises reuse that value, so the text doesn't creep a little further each time.
    if (y == 0) {
      y = static_cast<long long>(field->contentOffset().y - 2);
      defaults.setInteger(kCommentIconOffsetKey, y);
    }
    // Just the vertical offset is restored; the horizontal one keeps its present value.
    field->setContentOffset({field->contentOffset().x, static_cast<double>(y)});
  });
}

void PlayDetailViewController::liveHandleWillHideKeyboard(const fnd::Notification& notification) {
  // Editing is ended as well, so no field keeps the focus once the keyboard is gone.
  view()->endEditing(true);
  std::weak_ptr<PlayDetailViewController> weak = self();
  UIViewAnimationOptionsForCurve::animateAlongKeyboard(notification, [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    ui::Rect frame = screen->view()->frame();
    // A fixed position undoes the lift whatever the keyboard's height was, and repeating it
    // changes nothing.
    frame.origin.y = kViewTop;
    screen->view()->setFrame(frame);
  });
}
