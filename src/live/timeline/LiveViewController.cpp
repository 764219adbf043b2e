/*
 * Runs the live television page: it builds the channel view, the model and the time line sheet,
 * then passes data between them through callbacks. On appearing, the page either asks the model
 * for its data or checks that the chosen tag still matches the ticket, and the answers go into the
 * channel view. The time line is built with the page but enters the window when opened; its day
 * picker and close button call back here. Taps fill a router ticket and start the detail screen.
 * Callbacks into the page hold it weakly and do nothing once it is gone.
 */
#include "src/live/timeline/LiveViewController.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "platform/ui/Window.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/support/view/UIImageAddition.hpp"
#include "src/support/view/UIViewAnimation.hpp"

namespace {

const ui::Color kSheetGround = ui::Color::rgba(0.94, 0.94, 0.94);
constexpr double kSheetWidth = 320;

// An id that is absent and one that is present but empty count the same here.
bool filled(const std::optional<std::string>& text) { return text && !text->empty(); }

// The error of the chosen tag's channels that came with the page, if they failed.
std::optional<ServiceError> tagErrorOf(const std::any& page) {
  // The pointer form of any_cast gives null for another type instead of throwing, so a page of
  // another shape reads as having no tag error.
  const auto* dictionary = std::any_cast<LiveViewModel::PageDictionary>(&page);
  if (!dictionary) return std::nullopt;
  auto it = dictionary->find(LiveViewModel::kTagErrorKey);
  if (it == dictionary->end()) return std::nullopt;
  // The stored value has to be exactly an optional ServiceError; a bare ServiceError under the key
  // would fail the cast and read as no error.
  if (const auto* error = std::any_cast<std::optional<ServiceError>>(&it->second)) return *error;
  return std::nullopt;
}

}  // namespace

// Blocks kept by liveView_ and tblineview_ capture this pointer. The page owns both views, so a
// strong capture there would form a cycle and keep the page alive.
std::weak_ptr<LiveViewController> LiveViewController::weakSelf() {
  return std::static_pointer_cast<LiveViewController>(shared_from_this());
}

void LiveViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  // Without a ticket the page starts on tab 0 and, below, with an empty request path.
  selectTab_ = ticket() ? ticket()->tag() : 0;
  const ui::Rect b = view()->bounds();
  liveView_ = ui::make<LiveView>(b);
  liveModel_ = std::make_shared<LiveViewModel>();
  liveModel_->setRequestPath(ticket() ? ticket()->clickProgram().value_or("") : std::string());
  // Made here but added to no view yet: showTBLine puts it on screen and sets its frame again.
  tblineview_ = ui::make<TBLineView>(ui::Rect{0, 120, b.size.width, b.size.height + 44 - 120});

  auto weak = weakSelf();
  tblineview_->selectDateBlock = [weak] {
    // The time line stores the picked day before it calls this block, so dayType() is already the
    // new one.
    if (auto self = weak.lock()) self->loadTBLineData(self->tblineview_->dayType());
  };
  tblineview_->selectTBCell = [weak](const std::shared_ptr<MediaInfo>& record, std::int32_t type) {
    if (auto self = weak.lock()) self->openTimeLine(record, type);
  };
  tblineview_->backBlock = [weak] {
    if (auto self = weak.lock()) self->backFromTBLineView();
  };
  // View and model each hold the chosen tab, so both are told before the first request.
  liveView_->setSelectTag(selectTab_);
  liveModel_->setSelectTab(selectTab_);
  liveView_->ChangeTab = [weak](std::function<void()> completion, unsigned index) {
    if (auto self = weak.lock()) self->changeTab(std::move(completion), index);
  };
  liveView_->showTBLine = [weak] {
    if (auto self = weak.lock()) self->showTBLine();
  };
  liveView_->liveBlock = [weak](const std::shared_ptr<MediaInfo>& item) {
    if (auto self = weak.lock()) self->openChannel(item);
  };
  if (baseView())
    baseView()->addSubview(liveView_);
  else
    view()->addSubview(liveView_);
}

void LiveViewController::viewWillAppear(bool animated) {
  ZEVO_BaseViewController::viewWillAppear(animated);
  // A loaded page is not requested again, but the ticket may name another tag by now, so that
  // alone is checked.
  if (!needReloadData()) {
    selectTagOfTicket(true);
    return;
  }
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), 0);
  auto weak = weakSelf();
  liveModel_->requestData(
      [weak](const std::any& page) {
        auto self = weak.lock();
        if (!self) return;
        ZEVOAlertView::hideAllHudViewInview(self->view(), true);
        self->liveView_->setData(page);
        // A page whose chosen tag failed is not loaded yet: the next appearance asks again.
        const auto tagError = tagErrorOf(page);
        if (tagError) NSErrorBpExtension::makeToast(tagError);
        self->setNeedReloadData(tagError.has_value());
        // The page's own data is in place by now; if the ticket points to another tag, its list is
        // fetched without a second HUD.
        self->selectTagOfTicket(false);
      },
      [weak](const std::optional<ServiceError>&) {
        auto self = weak.lock();
        if (!self) return;
        ZEVOAlertView::hideAllHudViewInview(self->view(), true);
        // The flag stays up after a failure, so the next appearance repeats the whole request.
        self->setNeedReloadData(true);
        self->liveView_->rejustTabs();
      });
}

void LiveViewController::selectTagOfTicket(bool showHud) {
  // A negative result falls back to the first tag: -1 becomes 0, while 3 stays 3. If that is the
  // current tab, no request is made.
  const int found = liveModel_->findSelectTabByUrl(ticket() ? ticket()->clickProgram() : std::nullopt);
  const unsigned k = static_cast<unsigned>(std::max(0, found));
  if (k == selectTab_) return;
  selectTab_ = k;
  liveModel_->setSelectTab(k);
  if (showHud) ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), 0);
  auto weak = weakSelf();
  liveModel_->requestTabsDataBySelectTab(
      k,
      [weak](const std::shared_ptr<MediaSectionInfo>& tag) {
        auto self = weak.lock();
        if (!self) return;
        ZEVOAlertView::hideAllHudViewInview(self->view(), true);
        self->liveView_->setSelectTag(self->selectTab_);
        self->liveView_->setTagList(tag);
      },
      [weak](const std::optional<ServiceError>&) {
        if (auto self = weak.lock()) ZEVOAlertView::hideAllHudViewInview(self->view(), true);
      });
}

// The answer finishes the switch: the completion handed in by liveView_ runs on success, just
// before the new list is set. On failure it is not called and the HUD is taken down.
void LiveViewController::changeTab(std::function<void()> completion, unsigned index) {
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), 0);
  auto weak = weakSelf();
  liveModel_->requestTabsDataBySelectTab(
      index,
      [weak, completion = std::move(completion)](const std::shared_ptr<MediaSectionInfo>& tag) {
        auto self = weak.lock();
        if (!self) return;
        if (completion) completion();
        self->liveView_->setTagList(tag);
        ZEVOAlertView::hideAllHudViewInview(self->view(), true);
      },
      [weak](const std::optional<ServiceError>&) {
        if (auto self = weak.lock()) ZEVOAlertView::hideAllHudViewInview(self->view(), true);
      });
}

// ---- opening a channel or a programme

void LiveViewController::openChannel(const std::shared_ptr<MediaInfo>& item) {
  if (!item) return;
  auto router = VCAirPort::make();
  const auto& ticket = router->ticket();
  // Play type 0 holds unless both contentID and productID are filled. With both, a LiveMediaInfo
  // that also has a pid gets 2 and carries the pid as the extra url; anything else gets 1.
  ticket->setPlaytype(0);
  if (filled(item->contentID()) && filled(item->productID())) {
    auto live = std::dynamic_pointer_cast<LiveMediaInfo>(item);
    if (live && filled(live->pid())) {
      ticket->setPlaytype(2);
      ticket->setExtraUrl(live->pid());
    } else {
      ticket->setPlaytype(1);
    }
  }
  ticket->setUrl(item->liveId());
  ticket->setTitle(item->title());
  ticket->setClicktype(0);
  ticket->setClickProgram(item->clickParam());
  ticket->setMediaInfo(item);
  router->setPasVC(shared_from_this());
  // Started last, because the ticket has to be complete before the router acts on it.
  router->startFly([](const std::any&) {});
}

void LiveViewController::openTimeLine(const std::shared_ptr<MediaInfo>& record, std::int32_t type) {
  auto live = std::dynamic_pointer_cast<LiveMediaInfo>(record);
  // A programme still to come has nothing to show.
  if (!live || (type != tblineSubCell::kLive && type != tblineSubCell::kPast)) return;
  auto router = VCAirPort::make();
  const auto& ticket = router->ticket();
  ticket->setClicktype(0);
  // A running programme prefers its freeliveId and falls back to liveId; the branch for a past one
  // overwrites this with liveId.
  ticket->setUrl(filled(live->freeliveId()) ? live->freeliveId() : live->liveId());
  // The day goes along with the programme, since its start is shown here relative to the chosen
  // day.
  ticket->setDatetype(tblineview_->dayType());
  if (type == tblineSubCell::kLive) {
    ticket->setPlaytype(0);
    ticket->setClickProgram("1");
  } else {
    ticket->setUrl(live->liveId());
    ticket->setPlaytype(2);
    ticket->setClickProgram("2");
    ticket->setExtraUrl(live->pid());
  }
  ticket->setTitle(live->title());
  router->setPasVC(shared_from_this());
  ticket->setMediaInfo(live);
  router->startFly([](const std::any&) {});
}

// ---- the time line

void LiveViewController::loadTBLineData(int dayType) {
  // The HUD covers the sheet alone, so it has to be taken down from the same view in both answers.
  ZEVOAlertView::showZVHudWithBody(kLoadingText, tblineview_, 0);
  auto weak = weakSelf();
  // The requested day is captured with the callback. If day 0 was asked for and the user picks 2
  // before the answer comes, dayType() gives 2 and the answer for 0 is dropped.
  liveModel_->requestTimeBaseLineDataByDate(
      dayType,
      [weak, dayType](const LiveViewModel::ChannelList& channels) {
        auto self = weak.lock();
        if (!self) return;
        ZEVOAlertView::hideAllHudViewInview(self->tblineview_, true);
        // The programmes of a day the user has left since would be drawn as the new day's.
        if (self->tblineview_->dayType() != dayType) return;
        self->tblineview_->setData(channels);
      },
      [weak](const std::optional<ServiceError>& error) {
        auto self = weak.lock();
        if (!self) return;
        ZEVOAlertView::hideAllHudViewInview(self->tblineview_, true);
        NSErrorBpExtension::makeToast(error);
      });
}

void LiveViewController::backFromTBLineView() { backwithBlock({}); }

ui::ViewRef LiveViewController::sheetHost() {
  // Falls back from the key window to the window of the page's own view. With neither there is no
  // host, and showTBLine does nothing.
  auto window = ui::Application::shared().keyWindow();
  if (!window) window = view() ? view()->window() : nullptr;
  if (!window) return nullptr;
  if (const auto& root = window->rootViewController()) return root->view();
  return window;
}

void LiveViewController::showTBLine() {
  // maskView_ keeps pointing to the last mask after closing, so it is the mask's superview, not
  // the pointer, that tells whether a sheet is open.
  auto host = sheetHost();
  // One sheet at a time.
  if (!host || (maskView_ && maskView_->superview())) return;
  const double h = host->bounds().size.height;
  auto weak = weakSelf();
  maskView_ = ui::make<ui::View>(ui::Rect{0, 0, kSheetWidth, h});
  maskView_->setBackgroundColor(ui::Color::black());
  maskView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->backFromTBLineView();
  }));
  crapImageView_ = ui::make<ui::ImageView>(ui::Rect{0, 0, kSheetWidth, h});
  // Grabbed before the mask joins the host, so that the picture shows the page and not the black
  // mask.
  crapImageView_->setImage(UIImageAddition::grabScreenWithScale(2));
  crapImageView_->setAlpha(0.8);
  crapImageView_->setBackgroundColor(ui::Color::clear());
  crapImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  maskView_->addSubview(crapImageView_);
  maskView_->bringSubviewToFront(crapImageView_.get());
  host->addSubview(maskView_);
  // Invisible until the picture has shrunk; the completion below shows it again.
  tblineview_->setAlpha(0);
  auto picture = crapImageView_;
  // The picture shrinks to 88 percent about the middle: 320 * 0.88 = 281.6 wide, and (320 - 281.6)
  // / 2 = 19.2 from the left.
  ui::View::animate(
      0.4, [picture, h] { picture->setFrame({19.2, 0, 281.6, h * 0.88}); },
      [weak, host](bool) {
        auto self = weak.lock();
        // A tap on the mask may have closed the sheet while the picture was still shrinking;
        // adding the sheet now would leave it on screen without its mask.
        if (!self || !self->maskView_ || !self->maskView_->superview()) return;
        auto window = ui::Application::shared().keyWindow();
        const ui::Size size = window ? window->bounds().size : host->bounds().size;
        const auto& sheet = self->tblineview_;
        sheet->setAlpha(1);
        sheet->setFrame({0, 100, size.width, size.height - 120});
        host->addSubview(sheet);
        UIViewAnimation::animationMove(sheet, "fromTop");
        sheet->setBackgroundColor(kSheetGround);
        sheet->setTitle(self->liveModel_->showTimeBaseLineTitle().value_or(""));
        // Comes after the sheet has joined the host, because the loading HUD is drawn over the
        // sheet.
        self->loadTBLineData(sheet->dayType());
      });
}

void LiveViewController::backwithBlock(std::function<void(const std::any&)> block) {
  // Puts the sheet back to today first, so the next opening starts there whatever day was last
  // picked.
  tblineview_->reUpdateView();
  // The animation gets its own strong references, so the views can be moved and removed even if
  // the page goes away meanwhile.
  auto sheet = tblineview_;
  auto picture = crapImageView_;
  auto mask = maskView_;
  // There is no host if the sheet was never opened; the page's own height then stands in for the
  // host's.
  auto host = mask ? mask->superview() : nullptr;
  const double viewHeight = view()->bounds().size.height;
  const double hostHeight = host ? host->bounds().size.height : viewHeight;
  ui::View::animate(
      0.6,
      [sheet, picture, viewHeight, hostHeight] {
        // Slides the sheet down until its top is at the bottom edge of the page.
        sheet->setFrame({0, viewHeight, kSheetWidth, sheet->frame().size.height});
        // The picture grows slightly past the screen, 10 points on each side: 320 + 2 * 10 = 340.
        if (picture) picture->setFrame({-10, -20, 340, hostHeight + 20});
      },
      [sheet, picture, mask, block = std::move(block)](bool) {
        if (picture) picture->removeFromSuperview();
        sheet->removeFromSuperview();
        // Taking the mask out of its host is what lets showTBLine open a sheet again.
        if (mask) mask->removeFromSuperview();
        if (block) block(std::any());
      });
}
