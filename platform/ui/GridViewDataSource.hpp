#pragma once

#include <memory>

#include "platform/ui/GridViewCell.hpp"
#include "platform/ui/IndexPath.hpp"

namespace ui {

class GridView;

// What a grid shows: sections of items (an index path's row is the item's index in its
// section), a cell per item in view, and a header view over each section.
class GridViewDataSource {
 public:
  virtual ~GridViewDataSource() = default;
  virtual int numberOfSectionsInGridView(GridView&) { return 1; }
  virtual int numberOfItemsInSection(GridView&, int section) = 0;
  // An item without a cell (null) shows an empty one.
  virtual std::shared_ptr<GridViewCell> cellForItemAtIndexPath(GridView&, const IndexPath&) = 0;
  virtual double heightForHeaderInSection(GridView&, int /*section*/) { return 0; }
  virtual ViewRef viewForHeaderInSection(GridView&, int /*section*/) { return nullptr; }
};

}  // namespace ui
