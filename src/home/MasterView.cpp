/*
 * Shows one page's records in a collection view. setUp creates the layout, the collection, the
 * data source and the delegate, so it must run before setData or refreshView, which use them
 * unchecked. A new page goes to the data source and the delegate before the reload, so both
 * describe the same records when the collection asks. A pull comes back as requestData, which
 * leaves the loading to the owner's block.
 */
#include "src/home/MasterView.hpp"

#include "platform/ui/RefreshControl.hpp"
#include "src/home/UICollectionViewCommonSetup.hpp"
#include "src/kit/TWCell.hpp"

void MasterView::setUp() {
  TWView::setUp();
  const ui::Size size = bounds().size;
  flowLayout_ = std::make_shared<ui::CollectionViewFlowLayout>();
  collectionView_ = ui::make<BPCollectionView>(ui::Rect{0, 0, size.width, size.height}, flowLayout_);
  UICollectionViewCommonSetup::setupForBaseStyle(*collectionView_);
  collectionView_->setRefreshDelegate(std::static_pointer_cast<MasterView>(shared_from_this()));
  collectionView_->setRefreshControl(ui::make<ui::RefreshControl>());

  tableDataSource_ = std::make_shared<MasterDataSource>(
      "cell", TableDataSource::cellClassOf<TWCell>(),
      [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& data) {
        if (auto tw = std::dynamic_pointer_cast<TWCell>(cell)) tw->configureCellWithCellDatas(data);
      });
  tableDelegate_ = std::make_shared<MasterDelegate>();
  collectionView_->setDataSource(tableDataSource_);
  collectionView_->setDelegate(tableDelegate_);
  collectionView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  addSubview(collectionView_);
}

void MasterView::setData(const std::any& data) {
  // An any that holds another type is ignored and the shown page stays; one that holds a null page
  // pointer is passed on and clears it.
  if (const auto* page = std::any_cast<std::shared_ptr<MediaAreaItem>>(&data)) setData(*page);
}

void MasterView::setData(const std::shared_ptr<MediaAreaItem>& page) {
  if (page == areaItem_) return;
  areaItem_ = page;
  tableDataSource_->setAreaItem(page);
  tableDelegate_->setAreaItem(page);
  refreshView();
}

void MasterView::refreshView() {
  collectionView_->reloadData();
  if (const auto& refresh = collectionView_->refreshControl(); refresh && refresh->isRefreshing())
    refresh->endRefreshing();
}

void MasterView::requestData() {
  if (MasterTabUpdateBlock) MasterTabUpdateBlock();
}
