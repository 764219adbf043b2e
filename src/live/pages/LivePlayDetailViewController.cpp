/*
 * Runs the two tabs under the live player: the programme list at index 0 and the comments at index
 * 1. A tab choice arrives in the block set in setUp and goes on to switchToDifView, which makes a
 * tab's view on its first visit and afterwards brings it to the front. The programme tab loads its
 * day through loadParagramListBy, which renews the ticket's programme and fills the list. The
 * comment tab reads that same ticket for its ids, so both tabs depend on it.
 */
#include "src/live/pages/LivePlayDetailViewController.hpp"

#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/detail/CommentRequests.hpp"
#include "src/detail/CommentView.hpp"
#include "src/live/LivePlayDetailModel.hpp"
#include "src/live/ProgramView.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/player/VideoPlayModel.hpp"

namespace {

// The programme the ticket carries, as a record of either family.
std::shared_ptr<MediaInfo> programmeOf(const std::shared_ptr<VCAirPortTicket>& ticket) {
  // Null without a ticket, and also when the ticket's media is not a MediaInfo; callers check for
  // both at once.
  return ticket ? std::dynamic_pointer_cast<MediaInfo>(ticket->mediaInfo()) : nullptr;
}

}  // namespace

std::shared_ptr<LivePlayDetailViewController> LivePlayDetailViewController::liveSelf() {
  return std::static_pointer_cast<LivePlayDetailViewController>(shared_from_this());
}

void LivePlayDetailViewController::setUp() {
  PlayDetailViewController::setUp();
  setArray_tabs({kProgrammeTab, kCommentTab});
  dateType_ = 1;
  // The screen stores this block, so a strong reference in it would keep the screen alive for
  // good.
  std::weak_ptr<LivePlayDetailViewController> weak = liveSelf();
  setChangeTab([weak](const TabCompletion& completion, long index) {
    auto screen = weak.lock();
    if (!screen) return;
    // Marking the tab selected reports the choice back through the tab bar: that second call
    // for the same tab is this one.
    if (screen->switchingTo_ == index) return;
    // Set before the completion runs, since the completion is what can call back into this block.
    // It returns to -1, which is no tab's index, so the same tab can be chosen again later.
    screen->switchingTo_ = index;
    if (completion) completion(index);
    screen->switchToDifView(index);
    screen->switchingTo_ = -1;
  });
}

void LivePlayDetailViewController::viewDidLoad() {
  PlayDetailViewController::viewDidLoad();
  // A downloaded file plays without the tab bar.
  if (videoTicket_->playtype() != VideoPlayModel::kDownloadedFile) initSelectView();
}

void LivePlayDetailViewController::initTabs() {
  setArray_tabs({kProgrammeTab, kCommentTab});
}

void LivePlayDetailViewController::initSelectView() {
  // Further calls leave an existing tab bar as it is.
  if (segControl_) return;
  PlayDetailViewController::initSelectView();
}

void LivePlayDetailViewController::fetchProgramInfo(
    std::function<void(const std::shared_ptr<LiveMediaInfo>&)> completion) {
  // Answers at once with no programme and sends no request; this screen gets its programme in
  // loadParagramListBy.
  if (completion) completion(nullptr);
}

ui::Rect LivePlayDetailViewController::tabArea() {
  // Measured from the player's current frame, so the player's view must have its size before a
  // tab's view is made.
  const double top = videoPlayerViewController_->view()->frame().height() + kTabTop;
  return {0, top, view()->frame().width(), view()->frame().height() - top};
}

void LivePlayDetailViewController::switchToDifView(long index) {
  if (commentView_) commentView_->endEditing(true);
  std::weak_ptr<LivePlayDetailViewController> weak = liveSelf();
  if (index == 1) {
    if (!commentView_) {
      commentView_ = ui::make<CommentView>(tabArea());
      // Comments are on the channel's live id; one written here is named after the programme
      // the list found on air.
      auto target = [weak]() -> CommentRequests::Target {
        auto screen = weak.lock();
        if (!screen) return {};
        auto programme = programmeOf(screen->videoTicket_);
        CommentRequests::Target t;
        if (programme) {
          t.rid = programme->liveId();
          t.productId = programme->productID();
        }
        if (screen->programView_) t.title = screen->programView_->currentLiveTitle();
        return t;
      };
      commentView_->loadCommentBlock = CommentRequests::loader(livePlayModel_, commentView_, target,
                                                               {.hudHolder = view(), .toastOnList = true});
      commentView_->sendText = CommentRequests::sender(livePlayModel_, target);
      view()->addSubview(commentView_);
      // The first page comes with the first visit; later pages through the list's own paging.
      commentView_->updateCommentData();
    }
    view()->bringSubviewToFront(commentView_.get());
  } else if (index == 0) {
    if (!programView_) {
      programView_ = ui::make<ProgramView>(tabArea());
      // A negative day in the ticket means none was given, and the 1 from setUp stays.
      if (videoTicket_->datetype() >= 0) {
        dateType_ = videoTicket_->datetype();
        programView_->setDateType(dateType_);
      }
      // Another day chosen in the list loads that day.
      programView_->scrollToSelectDate = [weak](std::function<void()> completion, std::int32_t dateType) {
        if (auto screen = weak.lock()) screen->loadParagramListBy(dateType);
        // Runs as soon as the load has been started, not when it has finished, and also when the
        // screen is gone.
        if (completion) completion();
      };
      view()->addSubview(programView_);
    }
    view()->bringSubviewToFront(programView_.get());
    // Loads on each visit to the tab, not just the first, for the day last chosen.
    loadParagramListBy(dateType_);
  }
}

void LivePlayDetailViewController::loadParagramListBy(std::int32_t dateType) {
  if (programView_) ZEVOAlertView::showZVHudWithBody(kLoadingText, programView_);
  // Stored before the request goes out, as the answer is checked against it: if day 1 is asked for
  // and then day 2, the value is 2 and the answer for day 1 is dropped.
  dateType_ = dateType;
  // Read before either request, because the first one's answer replaces the ticket's programme.
  // The list's answer thus works from the former record whichever comes first.
  auto former = programmeOf(videoTicket_);
  const Text productID = former ? former->productID() : std::nullopt;
  const Text liveId = former ? former->liveId() : std::nullopt;
  std::weak_ptr<LivePlayDetailViewController> weak = liveSelf();
  livePlayModel_->requestLiveInfowithLiveId(
      liveId,
      [weak, productID](const std::shared_ptr<LiveMediaInfo>& info) {
        auto screen = weak.lock();
        if (!screen || !info) return;
        // The product id is carried over from the former programme, so it survives the replacement
        // and stays there for comments and the next load.
        info->setProductID(productID);
        screen->videoTicket_->setMediaInfo(info);
      },
      [](const std::optional<ServiceError>&) {});
  livePlayModel_->requestProgramDataWithDateType(
      dateType, liveId,
      [weak, former, productID, dateType](const std::shared_ptr<LiveMediaInfo>& container) {
        auto screen = weak.lock();
        if (!screen || !container) return;
        ZEVOAlertView::hideAllHudViewInview(screen->view(), true);
        // A day chosen meanwhile has its own answer coming: this one is not shown.
        if (dateType != screen->dateType_) return;
        screen->liveDetaiMedia_ = container;
        for (const auto& programme : container->liveList()) {
          if (!programme) continue;
          if (former) {
            programme->setPic_url(former->pic_url());
            auto live = std::dynamic_pointer_cast<LiveMediaInfo>(former);
            const bool hasFree = live && live->freeliveId() && !live->freeliveId()->empty();
            // With a former free id F and live id L the entries get F; when F is missing or empty,
            // or the former record is not a LiveMediaInfo, they get L.
            programme->setFreeliveId(hasFree ? live->freeliveId() : former->liveId());
            programme->setContentProvider(former->contentProvider());
          }
          programme->setProductID(productID);
        }
        if (screen->programView_) {
          screen->programView_->setData(std::any(container));
          // Comes after setData, so that the list already holds the programmes it is to scroll
          // among.
          screen->programView_->scrollToPlayingItem(*screen->videoTicket_, container->liveList());
        }
      },
      [](const std::optional<ServiceError>&) {});
}
