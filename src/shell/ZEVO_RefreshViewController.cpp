/*
 * Runs a paged table in which a pull, or a reload by the subclass, sets the page number and a
 * running flag, and the answer clears them. Pulls go through startLoad, which tags the requests so
 * that a later reload can cancel them; untagged loads are counted as superseded instead.
 * doneLoadingTableViewData confirms the page as loaded, while refreshView on a load still running
 * returns to the last confirmed page. An answer must call uploadPageInit before
 * doneLoadingTableViewData, since the latter clears the reload flag that empties the lists.
 */
#include "src/shell/ZEVO_RefreshViewController.hpp"

#include <string>

#include "platform/foundation/Device.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/kit/TWCell.hpp"
#include "src/service/ZEVO_API_Log.hpp"

namespace {

constexpr const char* kLogTag = "ZEVO_RefreshViewController";

bool systemSevenOrLater() {
  try {
    // stod reads only the leading number, so "6.1.3" gives 6.1 and "7.1.2" gives 7.1. Text without
    // a number throws and counts as a recent system.
    return std::stod(fnd::Device::systemVersion()) >= 7.0;
  } catch (const std::exception&) {
    return true;
  }
}

template <typename Screen>
std::weak_ptr<Screen> weakOf(Screen& screen) {
  // shared_from_this needs a shared_ptr that already owns the screen, so this cannot be used from
  // a constructor.
  return std::static_pointer_cast<Screen>(screen.shared_from_this());
}

}  // namespace

void ZEVO_RefreshViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  tableDataSource_ = std::make_shared<TableDataSource>(
      kCellIdentifier, TableDataSource::cellClassNamed("TWCell"),
      [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item) {
        if (auto tw = std::dynamic_pointer_cast<TWCell>(cell)) tw->configureCellWithCellDatas(item);
      });
  tableDelegate_ = std::make_shared<TableDelegate>();

  ui::Rect frame = baseView()->bounds();
  if (systemSevenOrLater()) frame.size.height -= 20;
  refreshTableView_ = ui::make<PullTableView>(frame, ui::TableViewStyle::Plain);
  refreshTableView_->setRefreshType(1);
  refreshTableView_->setDataSource(tableDataSource_);
  refreshTableView_->setDelegate(tableDelegate_);

  // The control and the delegate are owned by the screen and store these blocks, so a strong
  // capture would form a cycle.
  auto weak = weakOf(*this);
  refreshControl_ = ui::make<ui::RefreshControl>();
  refreshControl_->addTarget(ui::ControlEvent::ValueChanged, [weak](ui::Control& control) {
    if (auto self = weak.lock()) self->dropViewDidBeginRefreshing(static_cast<ui::RefreshControl&>(control));
  });
  refreshTableView_->addSubview(refreshControl_);

  tableDelegate_->loadMoreData = [weak] {
    ZEVO_API_Log::debug(kLogTag, "load More");
    if (auto self = weak.lock()) self->loadNextPage();
  };
  refreshTableView_->setPullDelegate(tableDelegate_);

  refreshTableView_->setBackgroundColor(ui::Color::lightGray());
  refreshTableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  refreshTableView_->separatorColor = ui::Color::clear();
  baseView()->addSubview(refreshTableView_);
}

// Prepares a reload without sending a request. The old items stay in the lists until
// uploadPageInit, and loadedPage_ is kept: if page 2 had arrived and the reload fails, the counter
// goes from 1 back to 2.
void ZEVO_RefreshViewController::reloadTableViewDataSource() {
  // The answer of a page still loading would land in the list the reload rebuilds: the screen's
  // own loads are dropped; one the subclass started still answers, first, and is passed over.
  if (loadRunning()) {
    if (loadTagged_)
      DataCenter::sharedDataCenter().cancelRequestsOfOwner(pageRequests_);
    else
      ++supersededLoads_;
  }
  // The subclass sends the request that follows, outside startLoad, so it does not carry the
  // screen's tag.
  loadTagged_ = false;
  nextloading_ = false;
  currentPage_ = 1;
  if (refreshTableView_) refreshTableView_->stopPullTableViewRefresh();
  reloading_ = true;
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), 0);
}

void ZEVO_RefreshViewController::dropViewDidBeginRefreshing(ui::RefreshControl&) {
  ZEVO_API_Log::debug(kLogTag, "update More");
  upPage();
}

void ZEVO_RefreshViewController::upPage() {
  if (loadRunning()) {
    // One load at a time: its answer would land in a list another answer is rebuilding.
    if (refreshControl_) refreshControl_->endRefreshing();
    return;
  }
  currentPage_ = 1;
  reloading_ = true;
  startLoad();
}

void ZEVO_RefreshViewController::loadNextPage() {
  if (refreshTableView_) refreshTableView_->stopPullTableViewRefresh();
  // A pull while a page loads is ignored: the counter must not run ahead of what arrived.
  if (loadRunning()) return;
  // After page 2 the counter becomes 3 here; success makes loadedPage_ 3, failure returns the
  // counter to 2.
  currentPage_ += 1;
  nextloading_ = true;
  startLoad();
}

void ZEVO_RefreshViewController::startLoad() {
  loadTagged_ = true;
  // The tag must be in place before loadData sends anything, and the scope object lives until this
  // method returns.
  DataCenter::RequestOwnerScope scope(pageRequests_);
  loadData();
}

// An override must see to it that its load ends in doneLoadingTableViewData or refreshView;
// otherwise the running flag stays set and later pulls are ignored.
void ZEVO_RefreshViewController::loadData() {
  ZEVO_API_Log::debug(kLogTag, "what is wrong");
}

void ZEVO_RefreshViewController::uploadPageInit() {
  // For a next page nothing is cleared, so its items are appended to those already there.
  if (!reloading_) return;
  if (tableDelegate_) tableDelegate_->tableItems.clear();
  // The delegate and the data source each hold their own item list, and the two have to be emptied
  // together.
  if (tableDataSource_) tableDataSource_->tableItems.clear();
  if (!refreshTableView_) return;
  refreshTableView_->reloadData();
  if (const auto& footer = refreshTableView_->footerView()) footer->setHidden(false);
  refreshTableView_->setRefreshType(1);
}

bool ZEVO_RefreshViewController::takeSupersededAnswer() {
  if (supersededLoads_ == 0) return false;
  --supersededLoads_;
  return true;
}

void ZEVO_RefreshViewController::doneLoadingTableViewData() {
  // The reload that replaced this load is still running; its answer rebuilds the list.
  if (takeSupersededAnswer()) {
    if (refreshTableView_) refreshTableView_->reloadData();
    return;
  }
  ZEVOAlertView::hideAllHudViewInview(view(), true);
  // The page is confirmed and the flags are cleared before refreshView, which would otherwise take
  // the load for a failed one.
  loadedPage_ = currentPage_;
  nextloading_ = false;
  refreshEnable_ = false;
  reloading_ = false;
  refreshView();
  if (refreshTableView_) refreshTableView_->reloadData();
}

void ZEVO_RefreshViewController::refreshView() {
  // When called from doneLoadingTableViewData the count is already zero, so one answer is never
  // deducted twice.
  if (takeSupersededAnswer()) return;
  UserCenterRootViewController::refreshView();
  if (refreshTableView_) refreshTableView_->stopPullTableViewRefresh();
  if (refreshControl_) refreshControl_->endRefreshing();
  // A load still running here did not bring its page.
  if (loadRunning()) currentPage_ = loadedPage_;
  reloading_ = false;
  nextloading_ = false;
}

std::function<void()> ZEVO_RefreshViewController::finishBlock() {
  // A block set by the subclass replaces the default entirely and must then end the load itself.
  if (finishBlock_) return finishBlock_;
  auto weak = weakOf(*this);
  return [weak] {
    if (auto self = weak.lock()) self->doneLoadingTableViewData();
  };
}

std::function<void()> ZEVO_RefreshViewController::failedBlock() {
  if (failedBlock_) return failedBlock_;
  auto weak = weakOf(*this);
  return [weak] {
    if (auto self = weak.lock()) self->refreshView();
  };
}
