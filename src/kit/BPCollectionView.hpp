#pragma once

#include <memory>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/RefreshControl.hpp"
#include "src/kit/BPLoadingMoreControl.hpp"

class BPCollectionView;

// What a collection view with refresh controls reports; both optional.
class BPRefreshDelegate {
 public:
  virtual ~BPRefreshDelegate() = default;
  virtual void collectionViewDidRefresh(BPCollectionView&, ui::Control&) {}
  virtual void collectionViewDidLoadingMore(BPCollectionView&, ui::Control&) {}
};

// A collection view with a pull-down control and a load-more control, both kept above the cells
// and reported through the refresh delegate.
class BPCollectionView : public ui::CollectionView {
 public:
  using ui::CollectionView::CollectionView;

  void setRefreshControl(std::shared_ptr<ui::RefreshControl> control);
  const std::shared_ptr<ui::RefreshControl>& refreshControl() const { return refreshControl_; }
  void setLoadingMoreControl(std::shared_ptr<BPLoadingMoreControl> control);
  const std::shared_ptr<BPLoadingMoreControl>& loadingMoreControl() const { return loadingMoreControl_; }
  void setRefreshDelegate(std::weak_ptr<BPRefreshDelegate> delegate) {
    refreshDelegate_ = std::move(delegate);
  }
  std::shared_ptr<BPRefreshDelegate> refreshDelegate() const { return refreshDelegate_.lock(); }

  void layoutSubviews() override;
  void didRefresh(ui::Control& control);
  void didLoadingMore(ui::Control& control);

 private:
  std::shared_ptr<BPLoadingMoreControl> loadingMoreControl_;
  std::shared_ptr<ui::RefreshControl> refreshControl_;
  std::weak_ptr<BPRefreshDelegate> refreshDelegate_;
};
