/*
 * Connects the favourites model to the paged list of the base class. viewDidLoad makes the model
 * and the row source first, then hands the list its blocks for making, deleting and opening rows,
 * and requests the first page last. Each answer goes through loadData, which appends the rows or
 * reports the failure. The blocks hold the screen weakly, as an answer may come after it is gone.
 */
#include "src/library/MyFavoriteViewController.hpp"

#include "src/library/AnotherMyFavoriteTableCell.hpp"
#include "src/model/MediaItem.hpp"

namespace {

// Null for an item that isn't a MediaItem; the blocks below then do nothing.
std::shared_ptr<MediaItem> favouriteOf(const std::any& item) {
  const auto* media = std::any_cast<std::shared_ptr<MediaItem>>(&item);
  return media ? *media : nullptr;
}

}  // namespace

MyFavoriteViewController::MyFavoriteViewController() : LibraryListViewController(kEmptyText, kClearAllMessage) {}

void MyFavoriteViewController::viewDidLoad() {
  LibraryListViewController::viewDidLoad();
  // The first page is on its way from here on: no empty note until it is in.
  setLoading(true);
  favorateModel_ = std::make_shared<FavoriteModel>();
  ftableDatasource_ = makeListSource<MyFavoriteTableDataSource>();
  auto weak = weakSelf<MyFavoriteViewController>();
  observers_.add(kReloadNotification, [weak](const fnd::Notification&) {
    if (auto self = weak.lock()) self->F5();
  });
  setUpList(
      ftableDatasource_,
      [](const std::string& id) { return ui::make<AnotherMyFavoriteTableCell>(ui::TableViewCellStyle::Default, id); },
      [weak](const std::any& item, Done deleted) {
        auto self = weak.lock();
        // The base's completion is moved into the model's call, so the list is updated when the
        // model reports the delete.
        if (auto media = favouriteOf(item); self && media)
          self->favorateModel_->deleSingleFaoriteItemWithContentId(media->contentId(), 1, std::move(deleted), nullptr);
      },
      [weak](const std::any& item) {
        auto self = weak.lock();
        if (auto media = favouriteOf(item); self && media) media->makeFlyFrom(self);
      });
  reloadTableViewDataSource();
}

void MyFavoriteViewController::reloadTableViewDataSource() {
  LibraryListViewController::reloadTableViewDataSource();
  loadData();
}

void MyFavoriteViewController::loadData() {
  // A call that comes before viewDidLoad has made the model is ignored.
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
        // Entries bring up the clear bar. An empty page hides the footer instead and leaves the
        // bar as it was, since earlier pages may have filled the list.
        if (!items.empty())
          self->showClearBar(true);
        else if (const auto& footer = self->refreshTableView()->footerView())
          footer->setHidden(true);
        self->appendItems(std::vector<std::any>(items.begin(), items.end()));
        self->doneLoadingTableViewData();
      },
      [weak](const std::optional<ServiceError>&) {
        if (auto self = weak.lock()) self->loadFailed();
      });
}

void MyFavoriteViewController::F5() {
  // Read before the request, because the answer can change the number of rows.
  const bool hadRows = rowCount() > 0;
  setReloading(true);
  loadData();
  if (!hadRows) showClearBar(false);
}

void MyFavoriteViewController::clearAllItems() {
  auto weak = weakSelf<MyFavoriteViewController>();
  // The model runs only after the question is confirmed, and what follows a clear waits until the
  // model calls the completion.
  askClearAll([weak](Done cleared) {
    if (auto self = weak.lock()) self->favorateModel_->deleAllFaoriteItems(std::move(cleared), nullptr);
  });
}
