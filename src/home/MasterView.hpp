#pragma once

#include <functional>
#include <memory>

#include "platform/ui/CollectionViewFlowLayout.hpp"
#include "src/home/MasterDataSource.hpp"
#include "src/home/MasterDelegate.hpp"
#include "src/kit/BPCollectionView.hpp"
#include "src/kit/TWView.hpp"
#include "src/model/MediaAreaItem.hpp"

// The home page's view: one vertical collection of the page's sections with pull-to-refresh.
// It owns the page's record tree, its data source and its delegate.
class MasterView : public TWView, public BPRefreshDelegate {
 public:
  using TWView::TWView;
  void setUp() override;  // setUpMasterView

  // A page other than the one shown replaces it and reloads; the same page changes nothing.
  void setData(const std::any& data) override;
  void setData(const std::shared_ptr<MediaAreaItem>& page);
  // Reloads the collection and ends a running pull-to-refresh.
  void refreshView();
  // Runs the load block (a pull-to-refresh, or the owner's own call).
  void requestData();
  void collectionViewDidRefresh(BPCollectionView&, ui::Control&) override { requestData(); }

  std::function<void()> MasterTabUpdateBlock;

  const std::shared_ptr<ui::CollectionViewFlowLayout>& flowLayout() const { return flowLayout_; }
  const std::shared_ptr<BPCollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<MasterDataSource>& tableDataSource() const { return tableDataSource_; }
  const std::shared_ptr<MasterDelegate>& tableDelegate() const { return tableDelegate_; }
  const std::shared_ptr<MediaAreaItem>& areaItem() const { return areaItem_; }

 private:
  std::shared_ptr<ui::CollectionViewFlowLayout> flowLayout_;
  std::shared_ptr<BPCollectionView> collectionView_;
  std::shared_ptr<MasterDataSource> tableDataSource_;
  std::shared_ptr<MasterDelegate> tableDelegate_;
  std::shared_ptr<MediaAreaItem> areaItem_;
};
