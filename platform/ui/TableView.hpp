#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.hpp"
#include "platform/ui/ReusePool.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/SwipeGestureRecognizer.hpp"
#include "platform/ui/TableViewCell.hpp"
#include "platform/ui/TableViewDataSource.hpp"
#include "platform/ui/TableViewDelegate.hpp"
#include "platform/ui/VisibleCells.hpp"

namespace ui {

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewCellSeparatorStyle { None, SingleLine };

// A vertical list of sections of rows, each row a cell made by the data source.
//
// Reloading asks, in this order: the number of sections; then for each section its number of
// rows, its header height, its footer height and the height of each row (the delegate's
// answers, else the table's own heights). That gives the content size at once. Cells are
// asked for on the next layout pass, only for the rows in view, in row order; the header and
// footer views of a section when it comes into view. Cells that leave the view wait in a pool
// by reuse identifier for dequeueReusableCellWithIdentifier. The first layout pass loads the
// data when nothing did before.
//
// A tap on a row selects it (the cell is highlighted while the finger is down) and tells the
// delegate; a tap that stopped moving content selects nothing. A left swipe over a row that
// the data source lets edit shows its delete button; while editing, each editable row shows
// an editing control that does the same. Plain tables keep a section's header at the top while
// the section passes under it.
class TableView : public ScrollView {
 public:
  using CellFactory = std::function<std::shared_ptr<TableViewCell>(const std::string& reuseIdentifier)>;

  explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
  void setUp() override;
  TableViewStyle style() const { return style_; }

  // Neither is owned.
  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
  std::shared_ptr<TableViewDelegate> delegate() const;

  void reloadData();
  // The counts and heights again, and new cells for those rows now (they lose their selection).
  void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths,
                              TableViewRowAnimation animation = TableViewRowAnimation::Automatic);

  int numberOfSections();
  int numberOfRowsInSection(int section);
  Rect rectForSection(int section);
  Rect rectForHeaderInSection(int section);
  Rect rectForRowAtIndexPath(const IndexPath& path);
  std::optional<IndexPath> indexPathForRowAtPoint(Point point);
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  // The cell of a row in view, null otherwise.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& path) const;
  std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
  std::vector<IndexPath> indexPathsForVisibleRows() const;
  ViewRef headerViewForSection(int section) const;
  void scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position, bool animated);

  // Selection from code tells the delegate nothing.
  std::optional<IndexPath> indexPathForSelectedRow() const;
  std::vector<IndexPath> indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }
  void selectRowAtIndexPath(const std::optional<IndexPath>& path, bool animated,
                            TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& path, bool animated);
  bool allowsSelection = true;
  bool allowsSelectionDuringEditing = false;
  bool allowsMultipleSelection = false;

  // Reuse: a class registered for an identifier makes a cell when the pool has none.
  void registerClass(const std::string& identifier, CellFactory factory);
  template <typename T>
  void registerClass(const std::string& identifier) {
    registerClass(identifier, [](const std::string& id) { return make<T>(TableViewCellStyle::Default, id); });
  }
  // A cell class by its registered name (see ClassRegistry).
  void registerClassNamed(const std::string& className, const std::string& identifier);
  // A waiting cell (after its prepareForReuse), else a new one of the registered class, else null.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                   const IndexPath& path);

  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  double sectionHeaderHeight() const { return headerHeight_; }
  void setSectionHeaderHeight(double height);
  double sectionFooterHeight() const { return footerHeight_; }
  void setSectionFooterHeight(double height);
  TableViewCellSeparatorStyle separatorStyle = TableViewCellSeparatorStyle::SingleLine;
  std::optional<Color> separatorColor;
  EdgeInsets separatorInset{0, TableViewCell::kMargin, 0, 0};
  // Above the first section and below the last; they keep their height and take the width.
  const ViewRef& tableHeaderView() const { return tableHeader_; }
  void setTableHeaderView(ViewRef view);
  const ViewRef& tableFooterView() const { return tableFooter_; }
  void setTableFooterView(ViewRef view);

  bool isEditing() const { return editing_; }
  virtual void setEditing(bool editing, bool animated);

  void layoutSubviews() override;
  void touchesBegan(const std::vector<Touch>& touches) override;
  void touchesEnded(const std::vector<Touch>& touches) override;
  void touchesCancelled(const std::vector<Touch>& touches) override;

 protected:
  void didMoveToSuperview() override;

 private:
  struct Section {
    double y = 0, header = 0, footer = 0, height = 0;
    std::vector<double> rowY, rowH;
  };
  void attachSwipe();
  void ensureLoaded();
  void loadGeometry();
  void placeSections();
  void layoutVisible();
  std::shared_ptr<TableViewCell> makeCell(const IndexPath& path);
  void recycle(const std::shared_ptr<TableViewCell>& cell);
  void configureEditing(TableViewCell& cell, const IndexPath& path);
  void hideDeleteConfirmations();
  bool contains(const IndexPath& path) const;
  void userSelected(const IndexPath& path);
  void swiped(GestureRecognizer& g);

  TableViewStyle style_;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::vector<Section> sections_;
  VisibleCells<TableViewCell> cells_;
  std::map<int, ViewRef> headers_, footers_;
  std::set<IndexPath> selected_;
  ReusePool<TableViewCell> pool_;
  std::map<std::string, CellFactory> factories_;
  std::shared_ptr<SwipeGestureRecognizer> swipe_;
  ViewRef tableHeader_, tableFooter_;
  std::optional<IndexPath> pressed_;
  double rowHeight_ = 44, headerHeight_, footerHeight_;
  bool loaded_ = false;
  bool editing_ = false;
  bool layingOut_ = false;
};

}  // namespace ui
