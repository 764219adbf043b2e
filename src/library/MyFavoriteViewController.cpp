#include "src/library/MyFavoriteViewController.hpp"

#include "src/kit/TWCell.hpp"
#include "src/library/AnotherMyFavoriteTableCell.hpp"
#include "src/model/MediaItem.hpp"

MyFavoriteViewController::MyFavoriteViewController() : LibraryListViewController(kEmptyText, kClearAllMessage) {}

void MyFavoriteViewController::viewDidLoad() {
  LibraryListViewController::viewDidLoad();
  // The first page is on its way from here on: no empty note until it is in.
  setLoading(true);
  favorateModel_ = std::make_shared<FavoriteModel>();
  ftableDatasource_ = std::make_shared<MyFavoriteTableDataSource>(
      MyFavoriteTableDataSource::kCellIdentifier, TableDataSource::cellClassNamed("TWCell"),
      [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item) {
        if (auto row = std::dynamic_pointer_cast<TWCell>(cell)) row->configureCellWithCellDatas(item);
      });
  auto weak = weakSelf<MyFavoriteViewController>();
  ftableDatasource_->deleItem = [weak](LibraryListDataSource::Completion completion, const std::any& item) {
    const auto* media = std::any_cast<std::shared_ptr<MediaItem>>(&item);
    auto self = weak.lock();
    if (!self || !media || !*media) return;
    self->favorateModel_->deleSingleFaoriteItemWithContentId(
        (*media)->contentId(), 1,
        [weak, completion, item] {
          auto screen = weak.lock();
          if (!screen) return;
          completion();
          screen->itemDeleted(item);
        },
        nullptr);
  };
  tableDelegate()->selectCell = [weak](const ui::IndexPath&, const std::any& item) {
    auto self = weak.lock();
    const auto* media = std::any_cast<std::shared_ptr<MediaItem>>(&item);
    if (self && media && *media) (*media)->makeFlyFrom(self);
  };
  observers_.add(kReloadNotification, [weak](const fnd::Notification&) {
    if (auto self = weak.lock()) self->F5();
  });
  setUpList(ftableDatasource_, [](const std::string& id) {
    return ui::make<AnotherMyFavoriteTableCell>(ui::TableViewCellStyle::Default, id);
  });
  reloadTableViewDataSource();
}

void MyFavoriteViewController::reloadTableViewDataSource() {
  LibraryListViewController::reloadTableViewDataSource();
  loadData();
}

void MyFavoriteViewController::loadData() {
  if (!favorateModel_) return;
  setLoading(true);
  auto weak = weakSelf<MyFavoriteViewController>();
  favorateModel_->getFavoriteListByPage(
      currentPage(),
      [weak](const FavoriteModel::ItemList& items) {
        auto self = weak.lock();
        if (!self) return;
        self->setLoading(false);
        self->uploadPageInit();
        self->hideHuds();
        if (!items.empty())
          self->showClearBar(true);
        else if (const auto& footer = self->refreshTableView()->footerView())
          footer->setHidden(true);
        self->appendItems(std::vector<std::any>(items.begin(), items.end()));
        self->doneLoadingTableViewData();
      },
      [weak](const std::optional<ServiceError>&) {
        auto self = weak.lock();
        if (!self) return;
        self->hideHuds();
        self->setLoading(false);
        // A next page that did not come keeps the rows, and the next pull asks for it again.
        if (self->nextloading()) {
          self->refreshView();
          return;
        }
        self->uploadPageInit();
        self->doneLoadingTableViewData();
      });
}

void MyFavoriteViewController::F5() {
  const bool hadRows = rowCount() > 0;
  setReloading(true);
  loadData();
  if (!hadRows) showClearBar(false);
}

void MyFavoriteViewController::clearAllItems() {
  auto weak = weakSelf<MyFavoriteViewController>();
  askClearAll([weak] {
    auto self = weak.lock();
    if (!self) return;
    self->favorateModel_->deleAllFaoriteItems(
        [weak] {
          if (auto screen = weak.lock()) screen->clearedAll();
        },
        nullptr);
  });
}
