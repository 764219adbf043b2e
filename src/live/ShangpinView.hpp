#pragma once

#include <memory>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/live/ShangpinModel.hpp"

// One goods page (0 today's goods, 1 the past ones): a grid of two columns, filled once from
// its own request when the page is made. A tapped good opens through the router over `VC`.
class ShangpinView : public ui::CollectionView,
                     public ui::CollectionViewDataSource,
                     public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "ShangpinViewCell";
  static constexpr double kInset = 10;
  static constexpr double kHeightRatio = 1.2;

  ShangpinView(const ui::Rect& frame, int index);
  void setUp() override;

  int index() const { return index_; }
  // The hosting screen, not retained.
  std::shared_ptr<ui::ViewController> VC() const { return VC_.lock(); }
  void setVC(const std::shared_ptr<ui::ViewController>& vc) { VC_ = vc; }
  const ShangpinModel::Goods& dataArray() const { return dataArray_; }
  void setDataArray(ShangpinModel::Goods goods);
  const std::shared_ptr<ShangpinModel>& model() const { return model_; }

  using ui::CollectionView::cellForItemAtIndexPath;
  using ui::CollectionView::numberOfItemsInSection;
  int numberOfItemsInSection(ui::CollectionView&, int) override { return static_cast<int>(dataArray_.size()); }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& path) override;
  void didSelectItemAtIndexPath(ui::CollectionView& view, const ui::IndexPath& path) override;

 private:
  int index_;
  std::weak_ptr<ui::ViewController> VC_;
  ShangpinModel::Goods dataArray_;
  std::shared_ptr<ShangpinModel> model_;
};
