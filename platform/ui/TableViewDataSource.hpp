#pragma once

#include <memory>

#include "platform/ui/IndexPath.hpp"
#include "platform/ui/TableViewCell.hpp"

namespace ui {

class TableView;

// What a table shows: its sections, their rows, and a cell for each visible row. A table
// asks for the counts when it reloads and for cells when rows come into view; it never owns
// the data. Rows can be deleted only where canEditRowAtIndexPath says so; commitEditingStyle
// then hears the user's decision (the data source removes the row and reloads).
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView&) { return 1; }
  virtual int numberOfRowsInSection(TableView&, int section) = 0;
  // A row without a cell (null) shows an empty one.
  virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) = 0;
  virtual bool canEditRowAtIndexPath(TableView&, const IndexPath&) { return false; }
  virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, const IndexPath&) {}
};

}  // namespace ui
