#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/ui/CollectionViewDelegate.hpp"
#include "platform/ui/TableViewDelegate.hpp"
#include "src/kit/PullTableViewDelegate.hpp"

// A list's delegate driven by blocks: row height, selection, section-header height, pull-down
// refresh and pull-up load-more. It forwards scrolling and the end of a drag to a PullTableView,
// which is what drives the table's pull states.
class TableDelegate : public ui::TableViewDelegate,
                      public ui::CollectionViewDelegate,
                      public PullTableViewDelegate {
 public:
  using SelectCell = std::function<void(const ui::IndexPath& path, const std::any& item)>;

  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView& table, int section) override;
  ui::ViewRef viewForHeaderInSection(ui::TableView& table, int section) override;
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&,
                                                                const ui::IndexPath&) override {
    return "删除";
  }

  void pullTableViewDidStartPullDownRefresh(PullTableView&) override;
  void pullTableViewDidStartPullUpLoadMore(PullTableView&) override;

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // The delegate's own item at the path; empty outside the items.
  std::any itemAtIndexPath(const ui::IndexPath& path) const;

  bool isMutpliSection = false;
  std::vector<std::any> tableItems;
  SelectCell selectCell;
  std::function<float(const ui::IndexPath& path)> cellHeight;
  std::function<float(int section)> sectionHeaderHeight;
  std::function<void()> loadMoreData;
  std::function<void()> updateData;
  int visibleItemsCount = 0;

  // The scroll forwarding every pull delegate of the kit shares.
  static void forwardScroll(ui::ScrollView& scrollView);
  static void forwardEndDragging(ui::ScrollView& scrollView);
};
