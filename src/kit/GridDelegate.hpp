/*
 * Declares a grid delegate that the owner configures with blocks instead of subclassing. Selection
 * reads the item list held here, and the two refresh callbacks carry no data.
 */
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/ui/GridViewDelegate.hpp"
#include "src/kit/PullTableViewDelegate.hpp"

// The grid's delegate: selection, pull-down and pull-up blocks, and the same scroll forwarding
// to a PullTableView as TableDelegate.
class GridDelegate : public ui::GridViewDelegate, public PullTableViewDelegate {
 public:
  using SelectCell = std::function<void(const ui::IndexPath& path, const std::any& item)>;

  void didSelectItemAtIndexPath(ui::GridView& grid, const ui::IndexPath& path) override;
  void pullTableViewDidStartPullDownRefresh(PullTableView&) override;
  void pullTableViewDidStartPullUpLoadMore(PullTableView&) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // Separate from the list in GridDataSource: the owner must keep both in the same order, or a tap
  // reports a different item from the one shown.
  std::vector<std::any> tableItems;
  SelectCell selectCell;
  std::function<float(const ui::IndexPath& path)> cellHeight;
  // This and updateData may stay empty; the pull is then ignored.
  std::function<void()> loadMoreData;
  std::function<void()> updateData;
};
