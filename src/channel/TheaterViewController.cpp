/*
 * Drives the cinema home screen: it lays out the area view, requests the page's sections and turns
 * the view's two hooks into a pushed list or a trip through the router. viewDidLoad has to run
 * before the first viewWillAppear, because load() uses the model made there. Each section goes
 * from the model's result block straight into the area view, while the page settings leave a
 * filter path that openMore passes on. The needReloadData flag links the results to the next
 * appearance and decides whether a new request goes out.
 */
#include "src/channel/TheaterViewController.hpp"

#include "platform/ui/NavigationController.hpp"
#include "src/channel/TheaterMoreViewController.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/home/DailyHintFlags.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/shell/VCAirPort.hpp"

// shared_from_this works only once a shared_ptr owns the controller, so this must not be called
// from a constructor.
std::weak_ptr<TheaterViewController> TheaterViewController::weakSelf() {
  return std::static_pointer_cast<TheaterViewController>(shared_from_this());
}

void TheaterViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  auto weak = weakSelf();
  theaterView_ = ui::make<AreaView>(view()->bounds());
  theaterView_->setAutoresizingMask(ui::Autoresize::FlexibleHeight);
  // The controller owns the area view and the view owns this block, so a strong capture would keep
  // both alive for good.
  theaterView_->clickMore = [weak](const std::shared_ptr<MediaSectionInfo>& section) {
    if (auto self = weak.lock()) self->openMore(section);
  };
  theaterView_->selectCell = [weak](const std::shared_ptr<MediaInfo>& item) {
    if (auto self = weak.lock()) self->selectMedia(item);
  };
  view()->addSubview(theaterView_);
  // The hint points at the "more" link of the first titled section, under the banner row.
  hintImages_ = {DailyHintFlags::makeHintImage({188, 211, 128, 34}, kMoreHintPicture, kMoreHintText)};
  for (const auto& hint : hintImages_) view()->addSubview(hint);
  theaterModel_ = std::make_shared<TheaterMasterModel>();
}

void TheaterViewController::viewWillAppear(bool animated) {
  ZEVO_BaseViewController::viewWillAppear(animated);
  // The first section to arrive clears the flag and a failure sets it, so coming back to a filled
  // page sends no request.
  if (needReloadData()) load();
  readAndUpdateConfigurtion();
  // Must follow the line above, which stores the decision that is passed on here.
  hintImageShouldShow(shouldShow_);
}

void TheaterViewController::load() {
  theaterModel_->setRequestPath(kPagePath);
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), kSpinnerMode);
  auto weak = weakSelf();
  // The blocks are set before requestData so that they are in place when the reply comes.
  theaterModel_->setConfigBlock([weak](const fnd::Json& settings) {
    if (auto self = weak.lock()) self->fliterPath_ = record::string(settings, "filterPath");
  });
  // A load that asked for every section and got none leaves the page empty: the spinner goes,
  // and the next appearance asks again.
  theaterModel_->loadEndBlock = [weak](unsigned long delivered) {
    auto self = weak.lock();
    if (self && delivered == 0) ZEVOAlertView::hideAllHudViewInview(self->view(), true);
  };
  theaterModel_->requestData(
      [weak](const std::any& result) {
        auto self = weak.lock();
        // The pointer form of any_cast yields null for another payload type instead of throwing,
        // and such a result is then ignored.
        const auto* section = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&result);
        if (!self || !section) return;
        self->setNeedReloadData(false);
        ZEVOAlertView::hideAllHudViewInview(self->view(), true);
        self->theaterView_->setData(*section);
      },
      [weak](const std::optional<ServiceError>&) {
        auto self = weak.lock();
        if (!self) return;
        ZEVOAlertView::hideAllHudViewInview(self->view(), true);
        // This also undoes the false set by sections that arrived before the failure, so a page
        // that broke off partway is requested again.
        self->setNeedReloadData(true);
      });
}

void TheaterViewController::readAndUpdateConfigurtion() {
  shouldShow_ = DailyHintFlags::readAndUpdate(static_cast<long>(DailyHintFlags::kCinemaSlot));
}

void TheaterViewController::hintImageShouldShow(bool show) {
  for (const auto& hint : hintImages_) hint->setHidden(!show);
}

void TheaterViewController::openMore(const std::shared_ptr<MediaSectionInfo>& section) {
  if (!section) return;
  auto list = ui::make<TheaterMoreViewController>();
  // The filter path is still empty if the settings have not arrived when the link is touched.
  list->screen = fliterPath_;
  list->searchURL = record::string(section->morePath(), "clickParam");
  list->titles = section->sectionName();
  list->titlename = section->sectionName();
  if (auto navigation = navigationController()) navigation->pushViewController(list, true);
}

void TheaterViewController::selectMedia(const std::shared_ptr<MediaInfo>& item) {
  if (!item) return;
  auto router = VCAirPort::make();
  auto ticket = router->ticket();
  ticket->setTitle(item->title());
  ticket->setClicktype(static_cast<std::int32_t>(item->clickType()));
  ticket->setClickProgram(item->clickParam());
  ticket->setUrl(item->contentID());
  ticket->setPicPath(item->pic_url());
  ticket->setPlaytype(1);
  ticket->setMediaInfo(item);
  // The ticket is filled and the starting controller set before startFly, which sets off the trip.
  router->setPasVC(shared_from_this());
  router->startFly();
}
