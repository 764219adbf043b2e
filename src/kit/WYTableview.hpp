#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TableViewCell.hpp"
#include "platform/ui/TableViewDataSource.hpp"
#include "platform/ui/TableViewDelegate.hpp"

class WYTableview;

class WYTableViewDelegate {
 public:
  virtual ~WYTableViewDelegate() = default;
  virtual void ZVTableViewDidSelectRowAtIndexPath(WYTableview& list, const ui::IndexPath& path) = 0;
};

// A row of the drop-down: one label.
class WYTableViewCell : public ui::TableViewCell {
 public:
  using ui::TableViewCell::TableViewCell;
  // Made on first use: grey, left aligned, system font 14, white behind.
  const std::shared_ptr<ui::Label>& menuLable();
  void setMenuLable(std::shared_ptr<ui::Label> label) { menuLable_ = std::move(label); }

 private:
  std::shared_ptr<ui::Label> menuLable_;
};

// The drop-down list of categories under a screen's title: a narrow list that opens and closes
// with a height animation and marks the chosen row in red. It shows at most ten rows and
// scrolls for more.
class WYTableview : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 35;
  static constexpr int kMaxVisibleRows = 10;
  static constexpr double kAnimation = 0.2;

  // `titles` are the records' titles, in order; `rowIndex` the chosen row. The list's place
  // follows the screen, not `originX`.
  WYTableview(std::vector<std::string> titles, double originX, int rowIndex);
  void setUp() override;

  std::weak_ptr<WYTableViewDelegate> ZVdelegate;
  const std::vector<std::string>& tableviewMutableArray() const { return titles_; }
  void setTableviewMutableArray(std::vector<std::string> titles);
  double tableViewHeight() const { return tableViewHeight_; }
  void setTableViewHeight(double height) { tableViewHeight_ = height; }
  int rowDex() const { return rowDex_; }
  void setRowDex(int row) { rowDex_ = row; }

  void animateTableView();
  void displayAnimateTableView();

  // The list's own questions and those it answers as its data source share names.
  using ui::TableView::cellForRowAtIndexPath;
  using ui::TableView::numberOfRowsInSection;
  int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(titles_.size()); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

 private:
  void setHeight(double height);

  std::vector<std::string> titles_;
  double tableViewHeight_ = 0;
  int rowDex_ = 0;
};
