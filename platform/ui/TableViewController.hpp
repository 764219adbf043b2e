#pragma once

#include <memory>

#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"

namespace ui {

// A screen whose view is one table that the screen itself answers, as data source and
// delegate. The table is made with the view, in the style given at construction, as large as
// the screen and following its superview's size. When the screen is about to appear again,
// the row left selected is deselected (animated as the appearance is), unless
// clearsSelectionOnViewWillAppear is turned off.
//
// Made with ui::make (the table is wired to the screen through shared_from_this).
class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
 public:
  explicit TableViewController(TableViewStyle style = TableViewStyle::Plain) : style_(style) {}

  void loadView() override;
  void viewWillAppear(bool animated) override;

  // The screen's view as a table; made with the view.
  const std::shared_ptr<TableView>& tableView();
  TableViewStyle tableViewStyle() const { return style_; }
  bool clearsSelectionOnViewWillAppear = true;

  // An empty table until a subclass answers.
  int numberOfRowsInSection(TableView&, int /*section*/) override { return 0; }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override {
    return nullptr;
  }

 private:
  TableViewStyle style_;
  std::shared_ptr<TableView> tableView_;
};

}  // namespace ui
