/*
 * Shows the download manager's records and keeps the table in step with them. takeRecords gives
 * the delegate and the data source the same copy of the manager's list, so a tap and the row under
 * it mean the same record. Appearing takes that copy and starts the refresh timer if it is needed;
 * disappearing stops the timer and has the list written to file. Deleting and clearing change the
 * manager first and take the copy again afterwards.
 */
#include "src/library/MyDownloadViewController.hpp"

#include "platform/ui/NavigationController.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/library/ClearAllBar.hpp"
#include "src/library/LibraryRowCell.hpp"
#include "src/library/MyDownloadTableCell.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "src/support/NSStringRegular.hpp"

namespace {

// Gives null for an item of another type, so callers test the result before using it.
std::shared_ptr<DownLoadInfo> downloadRecordOf(const std::any& item) {
  const auto* record = std::any_cast<std::shared_ptr<DownLoadInfo>>(&item);
  return record ? *record : nullptr;
}

}  // namespace

MyDownloadViewController::MyDownloadViewController() {
  setTitle(kTitle);
}

// Covers a screen that is destroyed while its timer is still scheduled.
MyDownloadViewController::~MyDownloadViewController() {
  stopTimer();
}

void MyDownloadViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  const ui::Rect bounds = view()->bounds();
  listView_ = ui::make<ui::TableView>(bounds, ui::TableViewStyle::Plain);
  listView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  listView_->setBackgroundColor(LibraryRowCell::groundColor());
  listView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;

  // As large as the screen, since it serves as the table's header when there are no records and
  // the note should fill the view.
  controlViews_ = ui::make<ui::View>(bounds);
  emptyLabel_ = ui::make<BPEmptyAlertLabel>(kEmptyText);
  emptyLabel_->setFrame(controlViews_->bounds());
  emptyLabel_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  controlViews_->addSubview(emptyLabel_);

  tableDelegate_ = std::make_shared<MyDownloadTableDelegate>();
  tableDatasource_ = std::make_shared<MyDownloadTableDataSource>(
      MyDownloadTableCell::kIdentifier, TableDataSource::cellClassOf<MyDownloadTableCell>(),
      [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item) {
        if (auto row = std::dynamic_pointer_cast<TWCell>(cell)) row->configureCellWithCellDatas(item);
      });
  // The screen owns the delegate and the data source, and they own these blocks, so a strong
  // reference would form a cycle. shared_from_this needs an existing shared owner, which is why
  // this cannot be done in the constructor.
  std::weak_ptr<MyDownloadViewController> weak =
      std::static_pointer_cast<MyDownloadViewController>(shared_from_this());
  tableDelegate_->selectCell = [weak](const ui::IndexPath&, const std::any& item) {
    auto self = weak.lock();
    auto record = downloadRecordOf(item);
    if (self && record) self->open(record);
  };
  tableDatasource_->deleItem = [weak](MyDownloadTableDataSource::Completion completion, const std::any& item) {
    auto record = downloadRecordOf(item);
    if (!record) return;
    // Done or not, the rows show the records as the manager has them now: a store that fails
    // after the manager let the record go must not leave a row that acts on another record.
    auto shown = [weak, completion] {
      auto self = weak.lock();
      if (!self) return;
      // The copy must be renewed before the completion, because the completion reloads the table
      // from it.
      self->takeRecords();
      completion();
      if (self->tableDatasource_->tableItems.empty()) self->showEmptyState(true);
    };
    DownLoadManager::sharedInstance()->deleteDownLoadItem(record, shown, [shown](const ServiceError&) { shown(); });
  };
  listView_->setDelegate(tableDelegate_);
  listView_->setDataSource(tableDatasource_);
  view()->addSubview(listView_);
  ClearAllBar::install(*this);
}

void MyDownloadViewController::viewWillAppear(bool animated) {
  UserCenterRootViewController::viewWillAppear(animated);
  takeRecords();
  showEmptyState(tableDatasource_->tableItems.empty());
  listView_->reloadData();
  // If the screen appears twice without disappearing in between, a second timer would otherwise
  // run beside the first.
  stopTimer();
  // Asked once for each appearance: the timer then runs until the screen goes, even if the
  // downloads finish earlier.
  if (DownLoadManager::sharedInstance()->needUpDateStatus()) {
    std::weak_ptr<MyDownloadViewController> weak =
        std::static_pointer_cast<MyDownloadViewController>(shared_from_this());
    // Common mode lets the ticks go on while the user scrolls the list.
    updaterTimer_ = fnd::RunLoop::main().schedule(
        kRefreshInterval, true,
        [weak] {
          if (auto self = weak.lock()) self->updateCells();
        },
        fnd::TimerMode::Common);
  }
}

void MyDownloadViewController::viewWillDisappear(bool animated) {
  UserCenterRootViewController::viewWillDisappear(animated);
  stopTimer();
  DownLoadManager::sharedInstance()->writeDownLoadListToFile();
}

// Can be called at any time and repeatedly; after the reset another call finds no timer and does
// nothing.
void MyDownloadViewController::stopTimer() {
  if (updaterTimer_) updaterTimer_->invalidate();
  updaterTimer_.reset();
}

void MyDownloadViewController::takeRecords() {
  const auto& records = DownLoadManager::sharedInstance()->downloadList();
  // Each item holds the manager's own record, not a copy of its contents, so later progress shows
  // up without taking the list again.
  std::vector<std::any> items(records.begin(), records.end());
  tableDelegate_->tableItems = items;
  tableDatasource_->tableItems = std::move(items);
}

void MyDownloadViewController::showEmptyState(bool empty) {
  listView_->setTableHeaderView(empty ? controlViews_ : nullptr);
  ClearAllBar::show(*this, !empty, listView_.get());
}

void MyDownloadViewController::updateCells() {
  // The records the rows stand for, which a tap or a swipe acts on.
  const auto& records = tableDatasource_->tableItems;
  for (const auto& cell : listView_->visibleCells()) {
    auto path = listView_->indexPathForCell(*cell);
    auto row = std::dynamic_pointer_cast<MyDownloadTableCell>(cell);
    // A cell without a path, or with a row past the end of the copy, is passed over; the index
    // below relies on this.
    if (!path || !row || path->row >= static_cast<int>(records.size())) continue;
    row->configureCellWithCellDatas(records[static_cast<std::size_t>(path->row)]);
  }
}

void MyDownloadViewController::leftBarAction() {
  // Edit mode is ended before the screen is popped.
  listView_->setEditing(false, true);
  UserCenterRootViewController::leftBarAction();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void MyDownloadViewController::clearAllItems() {
  std::weak_ptr<MyDownloadViewController> weak =
      std::static_pointer_cast<MyDownloadViewController>(shared_from_this());
  ClearAllBar::ask(kClearAllMessage, [weak] {
    auto self = weak.lock();
    if (!self) return;
    // The manager is emptied first, so the copy taken next has no records and the reload draws no
    // rows.
    DownLoadManager::sharedInstance()->removeAllDownLoadInfo();
    self->takeRecords();
    self->showEmptyState(true);
    self->listView_->reloadData();
  });
}

void MyDownloadViewController::open(const std::shared_ptr<DownLoadInfo>& record) {
  auto router = VCAirPort::make();
  // A reference to the router's own ticket, so what is set here is in place when startFly runs at
  // the end.
  const auto& ticket = router->ticket();
  ticket->setClicktype(0);
  ticket->setClickProgram(std::to_string(7));
  // Tested before the download status, so a live address opens by its content id even if the
  // record isn't finished. Other records need status finished and then play from their file path.
  if (NSStringRegular::isLiveUrl(record->url().value_or(""))) {
    ticket->setPlaytype(0);
    ticket->setUrl(record->contentID());
  } else if (record->downStatus() != DownLoadInfo::kStatusFinished) {
    auto app = ZEVO_AppDelegate::sharedDelegate();
    // Nothing is opened for an unfinished record; the message only tells whether a network is
    // there, with 0 or a missing delegate counting as none.
    if (app && app->currentStatus() != 0)
      ZEVOAlertView::showZVHudWithBody(kStillLoadingText, 5, 1.0);
    else
      ZEVOAlertView::showZVHudWithBody(kNoNetworkText, 5, 1.5);
    return;
  } else {
    ticket->setPlaytype(3);
    ticket->setUrl(record->filePath());
  }
  ticket->setTitle(record->title());
  ticket->setPicPath(record->pic_url());
  ticket->setMediaInfo(record);
  router->setPasVC(shared_from_this());
  router->startFly();
}
