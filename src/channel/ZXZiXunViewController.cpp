/*
 * Loads a filtered list page by page and shows it in a table that is built only when the first
 * reply arrives. Every request goes through requestData, which reads the page from the model;
 * reloadData sets it to 1 and the load at the end raises it by one. Replies end in showReply and
 * failures in the error block, and both finish in endLoading, which stops the spinners and lets
 * the two controls start a load again. The isLoading_ flag keeps the controls from starting a
 * second load meanwhile.
 */
#include "src/channel/ZXZiXunViewController.hpp"

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/channel/ZXzixunTableViewCell.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/support/view/UIImageBpColor.hpp"

namespace {

constexpr int kNewsSpinnerMode = 0;

}  // namespace

ZXZiXunViewController::~ZXZiXunViewController() {
  // A pending load-more timer is cancelled with the screen; its block holds only a weak pointer.
  if (loadMoreTimer_) loadMoreTimer_->invalidate();
}

std::weak_ptr<ZXZiXunViewController> ZXZiXunViewController::weakSelf() {
  return std::static_pointer_cast<ZXZiXunViewController>(shared_from_this());
}

void ZXZiXunViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  // A model set by the owner beforehand is kept.
  if (!cenModel) cenModel = std::make_shared<MasterCategoryModel>();
  cenModel->setPath(requestPath());
  automaticallyAdjustsScrollViewInsets = false;
  dataArr_.clear();
  reloadData();
  // As a child of another controller the list shows no spinner of its own.
  if (!parentViewController()) ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), kNewsSpinnerMode);
}

void ZXZiXunViewController::reloadData() {
  // The label exists only after createTableView has made the strip, so the first load passes over
  // this line.
  if (scLabel_) scLabel_->setText(screenDescriptionText_.value_or(""));
  if (!cenModel) cenModel = std::make_shared<MasterCategoryModel>();
  cenModel->currentPage = 1;
  // The path is read anew on each reload, so a changed filter takes effect here.
  cenModel->setPath(requestPath());
  requestData();
}

void ZXZiXunViewController::requestData() {
  if (!cenModel) return;
  auto weak = weakSelf();
  auto model = cenModel;
  // Page and path are copied now because the model may have moved on when the reply comes; the
  // blocks must judge the reply by what was asked.
  const int page = cenModel->currentPage;
  const std::optional<std::string> path = cenModel->path();
  cenModel->searchData(
      [weak, page, path](const std::any& result) {
        auto self = weak.lock();
        if (!self) return;
        // Remembering the path lets a later failure tell whether the rows on screen belong to the
        // same filter.
        if (page == 1) self->rowsPath_ = path;
        const auto* reply = std::any_cast<fnd::Json>(&result);
        // A payload that is not Json is shown as an empty reply, so on page 1 it clears the list.
        self->showReply(reply ? *reply : fnd::Json(), page);
      },
      [weak, model, page, path](const std::optional<ServiceError>&) {
        // For example, page 3 fails: currentPage goes back to 2 and the next load at the end
        // raises it to 3 again. If a reload has set it to 1 meanwhile, the comparison fails and
        // the page stays at 1.
        auto self = weak.lock();
        if (!self) return;
        // A page at the end that failed is asked for again by the next load at the end.
        if (page > 1 && model->currentPage == page) model->currentPage = page - 1;
        // The first page of another filter failed: the rows of the last one do not stand under
        // its description.
        if (page == 1 && path != self->rowsPath_ && !self->dataArr_.empty()) self->dropRows();
        self->endLoading();
      });
}

void ZXZiXunViewController::dropRows() {
  dataArr_.clear();
  rowsPath_.reset();
  if (!AnotherTableView_) return;
  AnotherTableView_->reloadData();
  // With no rows left there is no next page to offer.
  if (const auto& more = AnotherTableView_->loadingMoreControl()) more->setHasMore(false);
}

void ZXZiXunViewController::showReply(const fnd::Json& reply, int page) {
  const fnd::Json& info = record::at(reply, "info");
  const fnd::Json& data = record::at(info, "data");
  // Page 1 replaces the rows and later pages append to them. The clearing does not depend on the
  // array check, so a first page without a data array leaves an empty list.
  if (page == 1) dataArr_.clear();
  if (record::isArray(data))
    for (const auto& entry : data) {
      auto item = std::make_shared<MediaInfo>();
      item->setupWithDictionary(entry);
      dataArr_.push_back(std::move(item));
    }
  // The first reply builds the table, later ones only refresh it; either way the table exists from
  // here on.
  if (AnotherTableView_)
    AnotherTableView_->reloadData();
  else
    createTableView();
  // More is offered while fewer rows are held than the reply's total: 20 rows of 45 say yes, 45 of
  // 45 say no.
  if (const auto& more = AnotherTableView_->loadingMoreControl())
    more->setHasMore(static_cast<long>(dataArr_.size()) < record::integer(info, "total"));
  endLoading();
}

void ZXZiXunViewController::endLoading() {
  // The table is still missing when the very first request fails, yet the flag and the spinner
  // below must be reset then too.
  if (AnotherTableView_) {
    if (const auto& refresh = AnotherTableView_->refreshControl(); refresh && refresh->isRefreshing())
      refresh->endRefreshing();
    if (const auto& more = AnotherTableView_->loadingMoreControl(); more && more->isRefreshing())
      more->endRefreshing();
  }
  // Reopens both controls; if this were skipped on some path, neither could load again.
  isLoading_ = false;
  ZEVOAlertView::hideAllHudViewInview(view(), true);
}

void ZXZiXunViewController::clearScreenParameter() {
  view()->removeFromSuperview();
  // The screen may go with its parent: it stays alive until the notification is out.
  auto self = shared_from_this();
  removeFromParentViewController();
  // An observer must use any_cast with the exact pointer type that shared_from_this returns, as
  // std::any does not convert to a derived class.
  fnd::NotificationCenter::defaultCenter().post(kClearNotification, std::any(self));
}

void ZXZiXunViewController::createTableView() {
  const ui::Rect bounds = view()->bounds();
  const double w = bounds.width();
  double top = 0;
  // The strip is made only for a non-empty description. It moves the table down by 30 points, so a
  // 480-point view leaves 450 for the rows; std::max keeps the height from going negative in a
  // very low view.
  if (screenDescriptionText_ && !screenDescriptionText_->empty()) {
    if (!headerView_) {
      scLabel_ = ui::make<ui::Label>(ui::Rect{10, 0, w - 20, kStripHeight});
      scLabel_->setBackgroundColor(ui::Color::clear());
      scLabel_->setTextColor(ui::Color::darkGray());
      scLabel_->setFont(ui::Font::system(14));
      scLabel_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
      scLabel_->setText(*screenDescriptionText_);
      headerView_ = ui::make<ui::View>(ui::Rect{0, 0, w, kStripHeight});
      headerView_->setBackgroundColor(ui::Color::clear());
      headerView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
      headerView_->addSubview(scLabel_);
      // At a width of 320 the button spans 250 to 310. The label reaches 310 as well, so the
      // button is added after it to lie on top.
      clearBtn_ = ui::make<ui::Button>(ui::Rect{w - 70, 3, 60, 24});
      clearBtn_->setTitle(kClearTitle);
      clearBtn_->layer().cornerRadius = 2;
      clearBtn_->layer().borderWidth = 1;
      clearBtn_->layer().borderColor = ui::Color::lightGray();
      clearBtn_->setBackgroundImage(UIImageBpColor::imageFromColor(ui::Color::white()));
      clearBtn_->setTitleColor(ui::Color::darkGray());
      clearBtn_->titleLabel()->setFont(ui::Font::system(14));
      auto weak = weakSelf();
      // Weak, because the controller owns the button that keeps this action.
      clearBtn_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->clearScreenParameter();
      });
      headerView_->addSubview(clearBtn_);
    }
    view()->addSubview(headerView_);
    top = kStripHeight;
  }
  AnotherTableView_ = ui::make<ZXCustomeTableview>(ui::Rect{0, top, w, std::max(0.0, bounds.height() - top)},
                                                   ui::TableViewStyle::Plain);
  AnotherTableView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  auto weak = weakSelf();
  // The table gets this controller weakly in its three roles, since the controller owns the table.
  AnotherTableView_->setDataSource(weak);
  AnotherTableView_->setDelegate(weak);
  AnotherTableView_->setRefreshDelegate(weak);
  AnotherTableView_->setTableFooterView(ui::make<ui::View>());
  auto more = ui::make<BPLoadingMoreControl>();
  more->setText(kLoadingMoreText);
  AnotherTableView_->setLoadingMoreControl(more);
  AnotherTableView_->setRefreshControl(ui::make<ui::RefreshControl>());
  view()->addSubview(AnotherTableView_);
}

// ---- the two controls

void ZXZiXunViewController::tableViewDidRefresh(ZXCustomeTableview&, ui::Control&) {
  // A pull during a running load starts nothing; the endLoading of that load also ends this
  // refresh control.
  if (isLoading_) return;
  isLoading_ = true;
  reloadData();
}

void ZXZiXunViewController::tableViewDidLoadingMore(ZXCustomeTableview&, ui::Control&) {
  if (isLoading_ || !cenModel) return;
  isLoading_ = true;
  // Raised before the delay, as requestData reads the page only when the timer fires. The error
  // block takes the step back if the page fails.
  cenModel->currentPage += 1;
  auto weak = weakSelf();
  // Only one timer may be pending, or the same page could be requested twice.
  if (loadMoreTimer_) loadMoreTimer_->invalidate();
  // In the common modes, so that the page is asked for while the list still moves.
  loadMoreTimer_ = fnd::RunLoop::main().after(
      kLoadMoreDelay,
      [weak] {
        if (auto self = weak.lock()) self->requestData();
      },
      fnd::TimerMode::Common);
}

// ---- the list

int ZXZiXunViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(dataArr_.size());
}

std::shared_ptr<ui::TableViewCell> ZXZiXunViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                const ui::IndexPath& path) {
  // A cell is reused if possible, then made by class name through the registry, and made directly
  // if the registry yields none.
  auto cell = table.dequeueReusableCellWithIdentifier(kIdentifier);
  if (!cell) cell = ui::ClassRegistry::makeCell(ZXzixunTableViewCell::kClassName, ui::TableViewCellStyle::Default,
                                                kIdentifier);
  if (!cell) cell = ui::make<ZXzixunTableViewCell>(ui::TableViewCellStyle::Default, kIdentifier);
  // A row outside the data gets its cell unfilled, which avoids reading past the end of the
  // vector.
  if (path.row < 0 || static_cast<std::size_t>(path.row) >= dataArr_.size()) return cell;
  const auto& item = dataArr_[static_cast<std::size_t>(path.row)];
  // The parts are found by tag, and the cast gives null for a missing view or one of another type,
  // which is then skipped. Missing values are written as empty strings so that a reused cell does
  // not keep the last row's text.
  if (auto picture = std::dynamic_pointer_cast<ui::ImageView>(cell->viewWithTag(ZXzixunTableViewCell::kPictureTag)))
    picture->setImageWithURL(item->cover().value_or(""), ui::Image::named("tujian.png"));
  if (auto title = std::dynamic_pointer_cast<ui::Label>(cell->viewWithTag(ZXzixunTableViewCell::kTitleTag)))
    title->setText(item->title().value_or(""));
  if (auto text = std::dynamic_pointer_cast<ui::Label>(cell->viewWithTag(ZXzixunTableViewCell::kDescriptionTag)))
    text->setText(item->descriptionText().value_or(""));
  if (auto mark = cell->viewWithTag(ZXzixunTableViewCell::kMarkTag)) mark->setAlpha(0);
  return cell;
}

double ZXZiXunViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

void ZXZiXunViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  // The sign is tested before the cast, because a negative row would turn into a huge unsigned
  // number.
  if (path.row < 0 || static_cast<std::size_t>(path.row) >= dataArr_.size()) return;
  const auto& item = dataArr_[static_cast<std::size_t>(path.row)];
  auto router = VCAirPort::make();
  const auto& ticket = router->ticket();
  ticket->setClicktype(static_cast<std::int32_t>(item->clickType()));
  ticket->setClickProgram(item->clickParam());
  ticket->setTitle(item->title());
  ticket->setUrl(item->contentID());
  ticket->setPlaytype(1);
  ticket->setProductID(item->productID());
  ticket->setPicPath(item->cover());
  // The whole record travels along with the single fields copied from it.
  ticket->setMediaInfo(item);
  router->setPasVC(shared_from_this());
  router->startFly();
  // Clears the selection without animation, so the row is not left highlighted on return.
  table.deselectRowAtIndexPath(path, false);
}
