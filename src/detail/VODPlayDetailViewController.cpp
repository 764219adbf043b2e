/*
 * Runs the tabs of the on-demand detail screen: it sets the tab titles, fetches what a tab shows
 * and brings the chosen view to the front. viewWillAppear either drops the episode tab or asks for
 * the episodes, whose answer decides between the episode and the related tab. initTabs stores a
 * closure that leads to switchTab, which creates a tab's view at its first choice and keeps it. A
 * choice in the related list goes through playChosen, which gives this same screen a new ticket
 * and starts it over. The callbacks hold the screen weakly, because answers can arrive after it is
 * gone.
 */
#include "src/detail/VODPlayDetailViewController.hpp"

#include <algorithm>

#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/detail/CommentRequests.hpp"
#include "src/detail/CommentView.hpp"
#include "src/detail/DetailSelectionView.hpp"
#include "src/detail/detailsView.hpp"
#include "src/detail/recommendedModel.hpp"
#include "src/detail/recommendedView.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/ProgrammeRecord.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/player/VideoPlayModel.hpp"
#include "src/shell/VCAirPort.hpp"

namespace {

constexpr const char* kLoadingText = CommentRequests::kLoadingText;
constexpr double kTabTop = 225;
constexpr double kListWidth = 320;
constexpr double kCommentTop = 45;

void toastUnlessAnswered(const std::optional<ServiceError>& error) {
  if (!DataCenter::isAnsweredByNotification(error)) NSErrorBpExtension::makeToast(error);
}

}  // namespace

// Needs the screen to be owned by a shared_ptr already, so it cannot be used from a constructor,
// where shared_from_this throws.
std::shared_ptr<VODPlayDetailViewController> VODPlayDetailViewController::vodSelf() {
  return std::static_pointer_cast<VODPlayDetailViewController>(shared_from_this());
}

void VODPlayDetailViewController::setUp() {
  PlayDetailViewController::setUp();
  initTabs();
}

void VODPlayDetailViewController::initTabs() {
  // The closure is kept in the screen itself; a strong pointer in it would form a cycle and the
  // screen would never be freed.
  std::weak_ptr<VODPlayDetailViewController> weak = vodSelf();
  ChangeTab_ = [weak](const TabCompletion& completion, long index) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->switchTab(index);
    // The completion gets 0 whichever tab was chosen.
    if (completion) completion(0);
  };
}

// Appearing: the tab titles again, and the episodes unless a plain programme shows none.
void VODPlayDetailViewController::viewWillAppear(bool animated) {
  PlayDetailViewController::viewWillAppear(animated);
  // The full set is put back at each appearance, since the code below and the episode answer erase
  // titles from it.
  array_tabs_ = {kSeriesTab, "详情", "评论", kRelatedTab};
  const auto& current = ticket();
  const auto clickParam = current ? ProgrammeRecord::of(current->mediaInfo()).clickParam : std::nullopt;
  // A missing click parameter differs from both "3" and "4", so an on-demand programme without one
  // takes this branch and no episodes are requested.
  if (current && current->playtype() == VideoPlayModel::kOnDemand && clickParam != "3" && clickParam != "4") {
    hasSeries_ = false;
    std::erase(array_tabs_, std::string(kSeriesTab));
    setSelectTag(0);
    initSelectView();
  } else {
    askForEpisodes();
  }
  // For a downloaded file this call is left out, and the bar is left to the episode answer.
  if (!current || current->playtype() != VideoPlayModel::kDownloadedFile) initSelectView();
}

// Puts the loading hud over the screen and asks for the episodes of the ticket's programme. Either
// answer takes the hud down; a failure leaves the titles and hasSeries_ as they were and shows no
// message.
void VODPlayDetailViewController::askForEpisodes() {
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view());
  std::weak_ptr<VODPlayDetailViewController> weak = vodSelf();
  videoPlayModel_->fetchSeriesInfo(
      ticket() ? ProgrammeRecord::of(ticket()->mediaInfo()).contentId : std::nullopt,
      [weak](const std::vector<std::shared_ptr<VideoInfo>>& episodes) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->seriesList_ = episodes;
        if (screen->ticket() && screen->ticket()->userInfo()) screen->ticket()->userInfo()->setSeriesVideoList(episodes);
        screen->hasSeries_ = !episodes.empty();
        ZEVOAlertView::hideAllHudViewInview(screen->view(), true);
        // A series shows its episodes, a single programme its related programmes. The titles go
        // by name: the detail screen's own episode answer may have taken "选集" away already.
        std::erase(screen->array_tabs_, std::string(screen->hasSeries_ ? kRelatedTab : kSeriesTab));
        screen->initSelectView();
      },
      [weak](const std::optional<ServiceError>&) {
        if (auto screen = weak.lock()) ZEVOAlertView::hideAllHudViewInview(screen->view(), true);
      });
  if (seriesView_) {
    view()->addSubview(seriesView_);
    seriesView_->setDetailList(seriesList_);
    seriesView_->display();
    seriesView_->setNeedsDisplay();
  }
}

void VODPlayDetailViewController::switchTab(long index) {
  const auto media = ticket() ? ProgrammeRecord::of(ticket()->mediaInfo()) : ProgrammeRecord{};
  const Text& contentId = media.contentId;
  const double width = view()->frame().width(), height = view()->frame().height();
  // With a player 180 high the lists start at 180 + 45 = 225, the same as kTabTop; on a view 568
  // high that leaves 343 for the list.
  const double listTop = videoPlayerViewController_->view()->frame().height() + kCommentTop;
  std::weak_ptr<VODPlayDetailViewController> weak = vodSelf();
  // The bar's index is translated first: titles are erased from array_tabs_, so a position alone
  // does not tell which tab was meant.
  switch (tabIndexMap(index)) {
    case 0:
      if (!seriesView_) {
        seriesView_ = makeSeriesView(height / 2);
        view()->addSubview(seriesView_);
        seriesView_->setDetailList(seriesList_);
        seriesView_->display();
        seriesView_->setNeedsDisplay();
        // The episode plays, and its title heads the screen.
        std::weak_ptr<VideoPlayerKit> player = videoPlayerViewController_;
        seriesView_->setSelectIndexs([weak, player](long chosen) {
          auto p = player.lock();
          if (!p) return;
          // The index has to be set before playSeriesVideo, which takes no argument. The title is
          // read after that call, from the page info the player holds by then.
          p->seriesIndex = chosen;
          p->playSeriesVideo();
          auto screen = weak.lock();
          if (screen && p->videoPageInfo) screen->setTitle(p->videoPageInfo->title().value_or(""));
        });
      }
      view()->bringSubviewToFront(seriesView_.get());
      break;
    case 1: {
      if (!detailView_) {
        detailView_ = ui::make<detailsView>(ui::Rect{0, kTabTop, width, height / 2 + 50});
        view()->addSubview(detailView_);
      }
      view()->bringSubviewToFront(detailView_.get());
      // Unlike the related list, the details are requested again at each choice of the tab. The
      // hud lies on the detail view, not on the whole screen.
      ZEVOAlertView::showZVHudWithBody(kLoadingText, detailView_);
      std::weak_ptr<detailsView> shown = detailView_;
      videoPlayModel_->fetchVODMediaInfo(
          contentId, true,
          [weak, shown](const std::shared_ptr<VideoInfo>& info) {
            auto screen = weak.lock();
            auto view = shown.lock();
            if (!screen || !view) return;
            ZEVOAlertView::hideAllHudViewInview(view, true);
            if (screen->ticket() && screen->ticket()->userInfo()) screen->ticket()->userInfo()->setDetailsVideoInfo(info);
            view->setData(info);
          },
          [shown](const std::optional<ServiceError>& error) {
            if (auto view = shown.lock()) ZEVOAlertView::hideAllHudViewInview(view, true);
            toastUnlessAnswered(error);
          });
      break;
    }
    case 2:
      if (!commentView_) {
        commentView_ = ui::make<CommentView>(ui::Rect{0, listTop, kListWidth, height - listTop});
        view()->addSubview(commentView_);
        // A function instead of a fixed record: it reads the ticket when it is called, so once
        // playChosen has put in a new ticket, comments are loaded for and sent to that programme
        // while the comment view stays the same. Without a screen or a ticket the target is empty.
        auto target = [weak]() -> CommentRequests::Target {
          auto screen = weak.lock();
          if (!screen || !screen->ticket()) return {};
          const auto record = ProgrammeRecord::of(screen->ticket()->mediaInfo());
          return {record.contentId, record.productId, record.title};
        };
        commentView_->loadCommentBlock =
            CommentRequests::loader(livePlayModel_, commentView_, target, {.hudHolder = commentView_});
        commentView_->sendText = CommentRequests::sender(livePlayModel_, target);
      }
      // Comes after the loader and the sender are set, so that both are in place at the first
      // update; it runs again at each choice of the tab.
      commentView_->updateCommentData();
      view()->bringSubviewToFront(commentView_.get());
      break;
    case 3:
      if (!recomView_) {
        recomView_ = ui::make<recommendedView>(ui::Rect{0, listTop, kListWidth, height - listTop});
        view()->addSubview(recomView_);
        recomView_->setSelectCell([weak](const std::shared_ptr<MediaInfo>& record, const ui::IndexPath&) {
          if (auto screen = weak.lock()) screen->playChosen(record);
        });
        ZEVOAlertView::showZVHudWithBody(kLoadingText, recomView_);
        recommendedModel_ = std::make_shared<recommendedModel>();
        std::weak_ptr<recommendedView> related = recomView_;
        // Both blocks are set before the request goes out, so that even an immediate answer finds
        // them.
        recommendedModel_->setModelFinishBlock([weak, related](const std::any& result) {
          if (auto view = related.lock()) ZEVOAlertView::hideAllHudViewInview(view, true);
          auto screen = weak.lock();
          // The pointer form of any_cast gives null for a result that is not Json instead of
          // throwing; the list is then left as it is.
          const auto* reply = std::any_cast<fnd::Json>(&result);
          if (screen && reply) screen->configView(*reply);
        });
        recommendedModel_->setModelFailedBlock([related](const std::optional<ServiceError>& error) {
          if (auto view = related.lock()) ZEVOAlertView::hideAllHudViewInview(view, true);
          toastUnlessAnswered(error);
        });
        recommendedModel_->requestDataWithContentID(contentId, media.productId);
      }
      view()->bringSubviewToFront(recomView_.get());
      break;
    default:
      break;
  }
}

void VODPlayDetailViewController::configView(const fnd::Json& reply) {
  configRecommentView(reply);
}

// A null record leaves the current play untouched. Otherwise play is paused first, and the record
// becomes an on-demand ticket for this screen.
void VODPlayDetailViewController::playChosen(const std::shared_ptr<MediaInfo>& record) {
  if (!record) return;
  pausePlay();
  auto router = VCAirPort::make();
  auto next = router->ticket();
  next->setTitle(record->title());
  next->setUrl(record->contentID());
  next->setPlaytype(VideoPlayModel::kOnDemand);
  next->setMediaInfo(record);
  flyInPlace(router, [](PlayDetailViewController& screen, const std::shared_ptr<VCAirPortTicket>& ticket) {
    // The callback is given the base type, so the cast holds only while the screen passed in is of
    // this class.
    auto& older = static_cast<VODPlayDetailViewController&>(screen);
    // The order matters: the ticket must be in place before the page info is mapped from it, and
    // that info must exist before it goes to the ticket and play starts.
    older.setTicket(ticket);
    older.videoTicket_ = ticket;
    // The page is the new programme's, so that what is played and recorded is that one.
    older.videoTicketMapedToVideoPageInfo();
    ticket->setUserInfo(older.detailPageInfo_);
    older.startPlay();
    // Called by hand to renew the titles and episodes for the new ticket.
    older.viewWillAppear(true);
  });
}
