/*
 * Shows the history list and reloads it on each appearance: viewWillAppear calls
 * reloadTableViewDataSource, which calls loadData, which asks historyModel_ for the current page.
 * The reply's records go into the inherited list, and the row blocks set up in viewDidLoad turn a
 * row's item back into a record to delete or open it. The blocks hold the controller weakly and do
 * nothing once it is gone.
 */
#include "src/library/PlayHistoryViewController.hpp"

#include "platform/ui/AlertView.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/library/AnotherPlayHistoryTableCell.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/shell/VCAirPort.hpp"

namespace {

// The cast matches the exact stored type, so an item must hold a std::shared_ptr<MediaInfo>, even
// for a live record; a pointer stored as a derived type gives null, and the callers then do
// nothing.
std::shared_ptr<MediaInfo> historyRecordOf(const std::any& item) {
  const auto* record = std::any_cast<std::shared_ptr<MediaInfo>>(&item);
  return record ? *record : nullptr;
}

}  // namespace

PlayHistoryViewController::PlayHistoryViewController()
    : LibraryListViewController(kEmptyText, kClearAllMessage) {}

void PlayHistoryViewController::viewDidLoad() {
  LibraryListViewController::viewDidLoad();
  // The history loads when the screen comes into view; until then it counts as loading.
  setLoading(true);
  setCurrentPage(1);
  historyModel_ = std::make_shared<HistoryModel>();
  ctableDatasource_ = makeListSource<PlayHistoryTableDataSource>();
  auto weak = weakSelf<PlayHistoryViewController>();
  setUpList(
      ctableDatasource_,
      [](const std::string& id) { return ui::make<AnotherPlayHistoryTableCell>(ui::TableViewCellStyle::Default, id); },
      [weak](const std::any& item, Done deleted) {
        auto self = weak.lock();
        auto record = historyRecordOf(item);
        if (!self || !record) return;
        // A record with ptype 0 is deleted by its liveId, one with another ptype by its contentID.
        const auto id = record->ptype() == 0 ? record->liveId() : record->contentID();
        self->historyModel_->deleSingleHistoryItemWithContentId(id, std::move(deleted), nullptr);
      },
      [weak](const std::any& item) {
        auto self = weak.lock();
        if (auto record = historyRecordOf(item); self && record) self->open(record);
      });
  if (const auto& footer = refreshTableView()->footerView()) footer->setHidden(true);
  ZEVOAlertView::showZVHudWithBody(kOpeningText, view(), 0);
}

void PlayHistoryViewController::viewWillAppear(bool animated) {
  LibraryListViewController::viewWillAppear(animated);
  // Takes down the opening HUD from viewDidLoad before loadData puts up its own.
  hideHuds();
  reloadTableViewDataSource();
}

void PlayHistoryViewController::reloadTableViewDataSource() {
  LibraryListViewController::reloadTableViewDataSource();
  loadData();
}

void PlayHistoryViewController::loadData() {
  // The model exists from viewDidLoad on; a load asked for sooner ends here.
  if (!historyModel_) return;
  historyModel_->setZhiboF5(false);
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), 0);
  setLoading(true);
  isLoading_ = true;
  if (currentPage() >= 2) {
    // The history is one page: a pull-up ends at once and asks for nothing.
    setLoading(false);
    hideHuds();
    refreshView();
    return;
  }
  auto weak = weakSelf<PlayHistoryViewController>();
  historyModel_->getHistoryListByPage(
      currentPage(),
      [weak](const HistoryModel::RecordList& records) {
        auto self = weak.lock();
        if (!self) return;
        self->setLoading(false);
        self->setReloading(true);
        self->uploadPageInit();
        self->endLoading();
        // An empty reply leaves the clear bar as it was, since there is nothing to clear.
        if (!records.empty()) self->showClearBar(true);
        self->appendItems(std::vector<std::any>(records.begin(), records.end()));
        self->doneLoadingTableViewData();
        // Hidden again after each load, because the history has no second page to pull for.
        if (const auto& footer = self->refreshTableView()->footerView()) footer->setHidden(true);
      },
      [weak](const std::optional<ServiceError>&) {
        auto self = weak.lock();
        if (!self) return;
        self->loadFailed();
        self->endLoading();
      });
}

void PlayHistoryViewController::endLoading() {
  isLoading_ = false;
  hideHuds();
}

// Fills the router's ticket from the record before startFly. With ptype 1 and a playedTime of 95,
// the ticket gets playtype 1, the contentID and 95 as the place to resume. Otherwise it gets
// playtype 0 and a live ID, with no played time.
void PlayHistoryViewController::open(const std::shared_ptr<MediaInfo>& record) {
  auto router = VCAirPort::make();
  const auto& ticket = router->ticket();
  ticket->setTitle(record->title());
  ticket->setPicPath(record->pic_url());
  ticket->setClicktype(0);
  if (record->ptype() == 1) {
    ticket->setPlaytype(1);
    ticket->setUrl(record->contentID());
    ticket->setPlayedTime(static_cast<std::uint32_t>(record->playedTime()));
  } else {
    auto live = std::dynamic_pointer_cast<LiveMediaInfo>(record);
    ticket->setPlaytype(0);
    // freeliveId goes first when the record is a LiveMediaInfo that has one; in the other cases
    // liveId is used.
    ticket->setUrl(live && live->freeliveId() ? live->freeliveId() : record->liveId());
  }
  router->setPasVC(shared_from_this());
  ticket->setMediaInfo(record);
  router->startFly();
}

void PlayHistoryViewController::clearAllItems() {
  auto weak = weakSelf<PlayHistoryViewController>();
  // The question comes first; the model's delete runs from this block and gets the cleared
  // callback to report back through.
  askClearAll([weak](Done cleared) {
    if (auto self = weak.lock()) self->historyModel_->deleAllHistoryItemsfinish(std::move(cleared), nullptr);
  });
}

void PlayHistoryViewController::deleteAllAction() {
  auto alert = ui::AlertView::make("", kLocalClearMessage, "确定", {"离开"});
  auto weak = weakSelf<PlayHistoryViewController>();
  alert->onDidDismiss = [weak](int index) {
    if (auto self = weak.lock()) self->alertViewClickedButtonAtIndex(index);
  };
  alert->show();
}

void PlayHistoryViewController::alertViewClickedButtonAtIndex(int index) {
  if (index != 0) return;
  // The delegate and the data source each keep their own tableItems, so both are emptied before
  // the table is refreshed; otherwise a row and its tap could refer to different lists.
  tableDelegate()->tableItems.clear();
  if (listDataSource()) listDataSource()->tableItems.clear();
  doneLoadingTableViewData();
}

void PlayHistoryViewController::anotherEditAction() {
  refreshTableView()->setEditing(true, true);
}
