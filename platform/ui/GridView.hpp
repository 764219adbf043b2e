#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/GridViewCell.hpp"
#include "platform/ui/GridViewDataSource.hpp"
#include "platform/ui/GridViewDelegate.hpp"
#include "platform/ui/IndexPath.hpp"
#include "platform/ui/ReusePool.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/VisibleCells.hpp"

namespace ui {

// Cells of one size in rows, section after section under an optional grid header view.
// A row holds as many cells as fit with the horizontal padding between them and is centred;
// rows stand the vertical padding apart, with that padding also above the first row and below
// the last of each section. A section's header view comes before its rows.
//
// Reloading asks the number of sections and, per section, its number of items and its header
// height; the next layout pass asks for the cells in view in index order and the header views
// of the sections in view. Cells that leave wait in a pool for dequeueReusableCellWithIdentifier.
// A tap on a cell selects it alone and tells the delegate; a tap that stopped moving content selects
// nothing.
class GridView : public ScrollView {
 public:
  explicit GridView(const Rect& frame = {});

  // Neither is owned.
  void setDataSource(std::weak_ptr<GridViewDataSource> dataSource);
  std::shared_ptr<GridViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDelegate(std::weak_ptr<GridViewDelegate> delegate);
  std::shared_ptr<GridViewDelegate> delegate() const;

  Size cellSize() const { return cellSize_; }
  void setCellSize(Size size);
  // Width: between the cells of a row; height: between rows.
  Size cellPadding() const { return padding_; }
  void setCellPadding(Size padding);
  const ViewRef& gridHeaderView() const { return header_; }
  void setGridHeaderView(ViewRef view);
  int numberOfColumns() const;

  void reloadData();
  int numberOfSections();
  int numberOfItemsInSection(int section);
  Rect rectForItemAtIndexPath(const IndexPath& path);
  std::optional<IndexPath> indexPathForItemAtPoint(Point point);
  std::optional<IndexPath> indexPathForCell(const GridViewCell& cell) const;
  std::shared_ptr<GridViewCell> cellForItemAtIndexPath(const IndexPath& path) const;
  std::vector<std::shared_ptr<GridViewCell>> visibleCells() const;
  ViewRef headerViewForSection(int section) const;

  // A waiting cell (after its prepareForReuse), or null: the caller makes one.
  std::shared_ptr<GridViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);

  std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
  void selectItemAtIndexPath(const IndexPath& path, bool animated);
  void deselectItemAtIndexPath(const IndexPath& path, bool animated);
  void deselectAllItems(bool animated);
  bool allowsSelection = true;

  void setFrame(const Rect& frame) override;
  void layoutSubviews() override;
  void touchesBegan(const std::vector<Touch>& touches) override;
  void touchesEnded(const std::vector<Touch>& touches) override;
  void touchesCancelled(const std::vector<Touch>& touches) override;

 private:
  struct Section {
    double y = 0, header = 0, height = 0;
    int items = 0;
  };
  void ensureLoaded();
  void placeSections();
  void recycle(const std::shared_ptr<GridViewCell>& cell);

  std::weak_ptr<GridViewDataSource> dataSource_;
  std::vector<Section> sections_;
  VisibleCells<GridViewCell> cells_;
  std::map<int, ViewRef> headers_;
  std::set<IndexPath> selected_;
  ReusePool<GridViewCell> pool_;
  ViewRef header_;
  Size cellSize_{100, 100};
  Size padding_{10, 10};
  std::optional<IndexPath> pressed_;
  bool loaded_ = false;
  bool layingOut_ = false;
};

}  // namespace ui
