/*
 * Loads one area's content into a collection view and keeps it current. viewDidLoad builds the
 * views and the model but requests nothing; the first load comes from viewDidAppear, later ones
 * from pulls or a new filter, and they go through getDataFromServer, which picks an index or a
 * search request by the path. The reply handlers update areaItem_ or sectionItemData_, hand it to
 * the data source and the delegate and redraw, and endLoading then lets pulls through again. A
 * reply for page 1 replaces the list's old items.
 */
#include "src/home/MasterAreaViewController.hpp"

#include <cmath>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/RefreshControl.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/home/UICollectionViewCommonSetup.hpp"
#include "src/kit/BPLoadingMoreControl.hpp"
#include "src/kit/TWCell.hpp"
#include "src/live/LiveViewModel.hpp"
#include "src/model/MediaAreaItem.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/MediaMore.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/MediaSectionItemData.hpp"
#include "src/model/RecordValue.hpp"
#include "src/support/ZEVO_Log.hpp"

namespace {

constexpr int kSpinnerHudMode = 0;
// An index reply with this area code has its items completed by a second request, see
// mergeLiveProgrammes.
constexpr long kLiveAreaCode = 34;
// An index reply with this area code is shown as an area of sections; other codes give one flat
// list.
constexpr long kSeveralSectionsCode = 9;
// In a reply of several sections, an area of this name has its sections nested deeper, under the
// first entry of its data.
constexpr const char* kGuessName = "猜你喜欢";

}  // namespace

// Pulls still waiting for their delay are cancelled here. Their actions hold the page weakly, so a
// waiting timer does not keep it alive.
MasterAreaViewController::~MasterAreaViewController() {
  for (const auto& timer : timers_)
    if (timer) timer->invalidate();
  ZEVO_Log::DebugLog("MasterAreaViewController dealloc");
}

// shared_from_this works only once a shared_ptr owns the page, so this must not be called from a
// constructor. The cast is needed because the pointer it gives is of the base controller's type.
std::weak_ptr<MasterAreaViewController> MasterAreaViewController::weakSelf() {
  return std::static_pointer_cast<MasterAreaViewController>(shared_from_this());
}

// Runs the action on the main run loop after kPullDelay, unless the page has gone by then. The
// timer is kept so that the destructor can cancel it.
void MasterAreaViewController::later(std::function<void(MasterAreaViewController&)> action) {
  auto weak = weakSelf();
  timers_.push_back(fnd::RunLoop::main().after(kPullDelay, [weak, action] {
    if (auto self = weak.lock()) action(*self);
  }));
}

void MasterAreaViewController::viewDidLoad() {
  const double width = view()->frame().size.width;
  double top = 0;
  // The header comes first because its presence decides where the collection starts: in a view 480
  // high, at 30 with a height of 450, or at 0 with the full 480. collectionView_ is still null
  // here, so the builder leaves the moving of the collection out.
  buildHeaderIfNeeded();
  if (headerView_) top = kHeaderHeight;

  flowLayout_ = std::make_shared<ui::CollectionViewFlowLayout>();
  collectionView_ =
      ui::make<BPCollectionView>(ui::Rect{0, top, width, view()->frame().size.height - top}, flowLayout_);
  collectionView_->setRefreshControl(ui::make<ui::RefreshControl>());
  auto more = ui::make<BPLoadingMoreControl>();
  more->setText(kLoadingMoreText);
  collectionView_->setLoadingMoreControl(more);
  collectionView_->setRefreshDelegate(weakSelf());
  UICollectionViewCommonSetup::setupForBaseStyle(*collectionView_);
  collectionView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  view()->addSubview(collectionView_);

  dataSource_ = std::make_shared<MasterDataSource>(
      "cell", TableDataSource::cellClassOf<TWCell>(),
      [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& data) {
        if (auto tw = std::dynamic_pointer_cast<TWCell>(cell)) tw->configureCellWithCellDatas(data);
      });
  delegate_ = std::make_shared<MasterDelegate>();
  collectionView_->setDataSource(dataSource_);
  collectionView_->setDelegate(delegate_);

  // getDataFromServer and reloadData rely on the model made here, and both have the view loaded
  // first when they may run before it.
  cateModel_ = std::make_shared<MasterCategoryModel>();
  cateModel_->setPath(requestPath());

  // A page of another screen (the category screen's tabs and filter) shows no spinner of its
  // own; a screen pushed on a navigation stack is already its child when its view loads.
  if (!parentViewController() || std::dynamic_pointer_cast<ui::NavigationController>(parentViewController()))
    ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), kSpinnerHudMode);

  // The page owns the data source and the delegate, and they own these handlers; a strong pointer
  // in a handler would close that circle and the page would never be freed.
  std::weak_ptr<ui::ViewController> weak = shared_from_this();
  auto itemHandler = [weak](const std::shared_ptr<DataModelSetup>& object) {
    auto self = weak.lock();
    if (!self) return;
    if (auto item = std::dynamic_pointer_cast<MediaItem>(object)) item->makeFlyFrom(self);
  };
  dataSource_->itemHandler = itemHandler;
  delegate_->itemHandler = itemHandler;
  dataSource_->moreHandler = [weak](const std::shared_ptr<MediaMore>& link) {
    auto self = weak.lock();
    if (self && link) link->makeFlyFrom(self);
  };
}

// Builds the header once, and only for a non-empty description, so repeated calls are harmless. It
// runs from viewDidLoad and again from reloadData, because the description may be set after the
// view has loaded.
void MasterAreaViewController::buildHeaderIfNeeded() {
  if (headerView_ || !screenDescriptionText_ || screenDescriptionText_->empty()) return;
  const double width = view()->frame().size.width;
  headerView_ = ui::make<ui::View>(ui::Rect{0, 0, width, kHeaderHeight});
  headerView_->setBackgroundColor(ui::Color::clear());
  headerView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  scLabel_ = ui::make<ui::Label>(ui::Rect{10, 0, width - 20, kHeaderHeight});
  scLabel_->setBackgroundColor(ui::Color::clear());
  scLabel_->setTextColor(ui::Color::darkGray());
  scLabel_->setFont(ui::Font::system(14));
  scLabel_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  scLabel_->setText(*screenDescriptionText_);
  headerView_->addSubview(scLabel_);

  // In a width of 320 the button spans 250 to 310, leaving 10 at the right; its flexible left
  // margin keeps that gap when the view widens. It is added after the label, whose frame reaches
  // under it.
  clearBtn_ = ui::make<ui::Button>(ui::Rect{width - 70, 3, 60, 24});
  clearBtn_->layer().borderWidth = 1;
  clearBtn_->layer().borderColor = ui::Color::lightGray();
  clearBtn_->layer().cornerRadius = 2;
  clearBtn_->setBackgroundColor(ui::Color::white());
  clearBtn_->setTitle(kClearText);
  clearBtn_->setTitleColor(ui::Color::darkGray());
  clearBtn_->titleLabel()->setFont(ui::Font::system(14));
  clearBtn_->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  auto weak = weakSelf();
  clearBtn_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->clearScreenParameter();
  });
  headerView_->addSubview(clearBtn_);
  view()->addSubview(headerView_);
  // When the header arrives after the collection was laid out over the full height, the collection
  // has to move down and shrink by the header's height.
  if (collectionView_) {
    ui::Rect frame = collectionView_->frame();
    frame.origin.y = kHeaderHeight;
    frame.size.height = view()->frame().size.height - kHeaderHeight;
    collectionView_->setFrame(frame);
  }
}

// lastUpdateTime_ is set only when content is shown, so after a failed first load the next
// appearance tries again. A list shown 600 seconds ago or less is left as it is.
void MasterAreaViewController::viewDidAppear(bool animated) {
  ZEVO_BaseViewController::viewDidAppear(animated);
  if (!lastUpdateTime_ ||
      fnd::toSeconds(fnd::Clock::now()) - fnd::toSeconds(*lastUpdateTime_) > kStaleSeconds) {
    // A stale list is loaded afresh from its first page: asking again for the page it had
    // reached would add that page to the list a second time.
    if (cateModel_) cateModel_->currentPage = 1;
    getDataFromServer();
  }
}

void MasterAreaViewController::getDataFromServer() {
  // Asking for the view makes it load, and viewDidLoad creates the model that is used below.
  if (!cateModel_) view();
  isLoading_ = true;
  // The new number makes replies to earlier requests stale; the handlers below compare their
  // captured copy with it before they touch the page.
  const unsigned long generation = ++generation_;
  const auto path = cateModel_->path();
  // A path containing ".json" is an index page, and one such as "a=1&b=2" is a search query.
  // Having no path at all counts as an index load.
  isSearchType_ = path && path->find(".json") == std::string::npos;
  auto weak = weakSelf();
  const int page = cateModel_->currentPage;
  // If page 3 fails, currentPage goes back to 2 and the next pull's increment asks for 3 again.
  // Page 1 stays 1, and the second comparison leaves the number alone if it has been changed since
  // the request.
  auto failed = [weak, generation, page](const std::optional<ServiceError>&) {
    auto self = weak.lock();
    if (!self || self->generation_ != generation) return;
    // A page that did not come is asked for again by the next pull, not skipped.
    if (page > 1 && self->cateModel_->currentPage == page) self->cateModel_->currentPage = page - 1;
    self->endLoading();
  };
  // Both requests deliver a std::any; a value that holds no Json only ends the loading and leaves
  // the shown content in place.
  if (isSearchType_) {
    cateModel_->searchData(
        [weak, generation](const std::any& result) {
          auto self = weak.lock();
          const auto* reply = std::any_cast<fnd::Json>(&result);
          if (!self || self->generation_ != generation) return;
          if (reply)
            self->takeSearchReply(*reply);
          else
            self->endLoading();
        },
        failed);
  } else {
    cateModel_->requestData(
        [weak, generation](const std::any& result) {
          auto self = weak.lock();
          const auto* reply = std::any_cast<fnd::Json>(&result);
          if (!self || self->generation_ != generation) return;
          if (reply)
            self->takeIndexReply(*reply);
          else
            self->endLoading();
        },
        failed);
  }
}

void MasterAreaViewController::takeIndexReply(const fnd::Json& reply) {
  const long areaCode = record::integer(reply, "areaCode");
  if (areaCode == kSeveralSectionsCode) {
    auto area = MediaAreaItem::initWithDictionary(reply);
    if (record::string(reply, "areaName") == kGuessName) {
      // The sections are read from data[0].data.children. An empty or missing list gives an empty
      // value here, which is passed down the same way instead of indexing into nothing.
      const fnd::Json& list = record::at(reply, "data");
      const fnd::Json& first = list.is_array() && !list.empty() ? list[0] : fnd::Json();
      area = MediaAreaItem::initWithDictionary(record::at(record::at(first, "data"), "children"));
    }
    areaItem_ = area;
    updateViewsWithAreaItem(areaItem_);
  } else {
    if (sectionItemData_) {
      // Pulling to refresh a list of 20 must give the new 20, not 40, so page 1 empties the list
      // before adding. A list whose total is 0 is emptied on any page.
      if (sectionItemData_->total() == 0 || cateModel_->currentPage == 1) sectionItemData_->data().clear();
      sectionItemData_->addObjectsToData(record::at(reply, "data"));
    } else {
      sectionItemData_ = MediaSectionItemData::initWithDictionary(reply);
    }
    updateViewsWithSectionItemData(sectionItemData_);
    // The list is shown at once and the programmes follow in a second request. It carries the
    // current generation, so a load started meanwhile makes its answer void.
    if (areaCode == kLiveAreaCode) mergeLiveProgrammes(generation_);
  }
  endLoading();
}

// Sends the items' live ids joined by commas, as in "12,15,18", along with the items themselves,
// then redraws the list when the answer comes. A failure changes nothing: the list stays as the
// index page gave it.
void MasterAreaViewController::mergeLiveProgrammes(unsigned long generation) {
  if (!sectionItemData_) return;
  std::string ids;
  for (const auto& item : sectionItemData_->data()) {
    if (!ids.empty()) ids += ",";
    ids += item->liveId().value_or("");
  }
  if (!liveModel_) liveModel_ = std::make_shared<LiveViewModel>();
  auto weak = weakSelf();
  liveModel_->requestCurrentLiveParamByLiveID(
      ids, sectionItemData_->data(),
      [weak, generation](const LiveViewModel::ItemList& list) {
        auto self = weak.lock();
        if (!self || self->generation_ != generation) return;
        for (const auto& item : list)
          if (item) item->setClickType(0);
        self->updateViewsWithSectionItemData(self->sectionItemData_);
      },
      [] {});
}

// Takes the list only from a reply whose area code reads as 0. With another code the items held so
// far are drawn again unchanged, and the loading ends either way.
void MasterAreaViewController::takeSearchReply(const fnd::Json& reply) {
  const fnd::Json& info = record::at(reply, "info");
  if (record::integer(info, "areaCode") == 0) {
    if (!sectionItemData_) sectionItemData_ = std::make_shared<MediaSectionItemData>();
    // Every page carries the total of the current parameters, which a new filter changes.
    sectionItemData_->setTotal(record::integer(info, "total"));
    if (cateModel_->currentPage == 1) sectionItemData_->data().clear();
    sectionItemData_->addObjectsToData(record::at(info, "data"));
  }
  if (sectionItemData_) updateViewsWithSectionItemData(sectionItemData_);
  endLoading();
}

// Makes the given list the current one and redraws from it. A null list, or a call before the view
// has loaded, changes nothing, not even the update time.
void MasterAreaViewController::updateViewsWithSectionItemData(
    const std::shared_ptr<MediaSectionItemData>& data) {
  if (!data || !collectionView_) return;
  if (auto title = data->vcTitle(); title && !title->empty()) setTitle(*title);
  sectionItemData_ = data;
  // The data source and the delegate must have the same list before reloadData, since the
  // collection asks both of them while it draws.
  dataSource_->setSectionItemData(data);
  delegate_->setSectionItemData(data);
  if (collectionView_->delegate()) collectionView_->reloadData();
  // Only a search pages; an index page is one whole page.
  const bool more = isSearchType_ && static_cast<long>(data->data().size()) < data->total();
  // With 30 items held of a total of 75 there is more to load; at 75 of 75 the control is told
  // there is none.
  collectionView_->loadingMoreControl()->setHasMore(more);
  showEmptyLabel(data->data().empty() && data->tabs().empty());
  lastUpdateTime_ = fnd::Clock::now();
}

// Unlike the flat list, a null area is accepted here: it is handed on and the empty label is
// shown.
void MasterAreaViewController::updateViewsWithAreaItem(const std::shared_ptr<MediaAreaItem>& area) {
  if (!collectionView_) return;
  areaItem_ = area;
  dataSource_->setAreaItem(area);
  delegate_->setAreaItem(area);
  if (collectionView_->delegate()) collectionView_->reloadData();
  showEmptyLabel(!area || area->numberOfSections() == 0);
  lastUpdateTime_ = fnd::Clock::now();
}

// The label is made at first need and then kept, so hiding only takes it out of the view. Its
// frame is worked out on each showing because the bounds may have changed: 320 by 480 gives a
// label 220 by 460 at 50, 10.
void MasterAreaViewController::showEmptyLabel(bool show) {
  if (!show) {
    if (emptyView_) emptyView_->removeFromSuperview();
    return;
  }
  if (!emptyView_) {
    emptyView_ = ui::make<ui::Label>();
    emptyView_->setFont(ui::Font::boldSystem(20));
    emptyView_->setTag(kEmptyTag);
    emptyView_->setTextAlignment(ui::TextAlignment::Center);
    emptyView_->setTextColor(ui::Color::gray());
    emptyView_->setText(kEmptyText);
    emptyView_->layer().zPosition = 100;
  }
  const ui::Rect b = view()->bounds();
  emptyView_->setFrame({b.origin.x + 50, b.origin.y + 10, b.size.width - 100, b.size.height - 20});
  if (!emptyView_->superview()) view()->insertSubviewBelow(emptyView_, collectionView_.get());
}

// Every taken reply and every current failure ends here. Clearing isLoading_ is what lets the next
// pull through, and both controls are asked first so that only a running one is stopped.
void MasterAreaViewController::endLoading() {
  if (collectionView_) {
    if (const auto& refresh = collectionView_->refreshControl(); refresh && refresh->isRefreshing())
      refresh->endRefreshing();
    if (const auto& more = collectionView_->loadingMoreControl(); more && more->isRefreshing())
      more->endRefreshing();
  }
  isLoading_ = false;
  ZEVOAlertView::hideAllHudViewWithAnimated(true);
  ZEVOAlertView::hideAllHudViewInview(view(), true);
}

// Starts again from page 1 with the path and description set at this moment. The view is asked for
// first, since the model and the header need it to be loaded.
void MasterAreaViewController::reloadData() {
  view();
  buildHeaderIfNeeded();
  if (scLabel_) scLabel_->setText(screenDescriptionText_.value_or(""));
  cateModel_->setPath(requestPath());
  cateModel_->currentPage = 1;
  getDataFromServer();
}

void MasterAreaViewController::clearScreenParameter() {
  // Leaving the parent may drop the last owner of this page; this pointer keeps it alive until the
  // notification, which carries the page, has been posted.
  auto keep = shared_from_this();
  // Checking first avoids loading a view merely to remove it.
  if (isViewLoaded()) view()->removeFromSuperview();
  removeFromParentViewController();
  fnd::NotificationCenter::defaultCenter().post(kClearNotification,
                                                std::static_pointer_cast<MasterAreaViewController>(keep));
}

void MasterAreaViewController::collectionViewDidRefresh(BPCollectionView&, ui::Control&) {
  if (isLoading_) return;
  later([](MasterAreaViewController& self) { self.reloadData(); });
}

void MasterAreaViewController::collectionViewDidLoadingMore(BPCollectionView&, ui::Control&) {
  if (isLoading_) return;
  // Set here and not only when the request starts, because the request waits for the pull delay; a
  // second pull in that time would move currentPage from 2 to 4 and skip page 3.
  isLoading_ = true;
  cateModel_->currentPage += 1;
  later([](MasterAreaViewController& self) { self.getDataFromServer(); });
}

// Opens the section's path on a page of this same class, passing on the product id. Nothing
// happens outside a navigation stack or for a null section. The new page is set up before the push
// so that its path is in place when its view loads.
void MasterAreaViewController::pushAreaWithSectionInfo(const std::shared_ptr<MediaSectionInfo>& section) {
  auto navigation = navigationController();
  if (!navigation || !section) return;
  auto page = ui::make<MasterAreaViewController>();
  page->setTitle(section->sectionName().value_or(""));
  page->setRequestPath(section->sectionPath());
  page->setProductID(productID_);
  page->setPreviousSectionInfo(section);
  navigation->pushViewController(page, true);
}
