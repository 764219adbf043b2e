#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GridViewDataSource.hpp"
#include "src/kit/TWGridCell.hpp"

// The grid's data source: a flat list of items, cells reused by identifier or made by the cell
// class's grid factory, then filled by the configuration block.
class GridDataSource : public ui::GridViewDataSource {
 public:
  using CellConfigureBlock =
      std::function<void(const std::shared_ptr<ui::GridViewCell>& cell, const std::any& item)>;

  GridDataSource(std::string cellIdentifier, TWGridCell::Factory cellClass,
                 CellConfigureBlock cellConfigureBlock);

  // Empty past the end.
  std::any itemAtIndexPath(const ui::IndexPath& path) const;

  int numberOfItemsInSection(ui::GridView&, int) override { return static_cast<int>(tableItems.size()); }
  std::shared_ptr<ui::GridViewCell> cellForItemAtIndexPath(ui::GridView& grid,
                                                           const ui::IndexPath& path) override;
  ui::ViewRef viewForHeaderInSection(ui::GridView&, int section) override;

  std::string cellIdentifier;
  CellConfigureBlock cellConfigureBlock;
  TWGridCell::Factory cellClass;
  std::vector<std::any> tableItems;
};
