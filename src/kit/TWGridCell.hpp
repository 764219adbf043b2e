#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/GridViewCell.hpp"

namespace ui {
class GridView;
}

// Base of the grid cells, filled like the table cells through configureCellWithCellDatas.
class TWGridCell : public ui::GridViewCell {
 public:
  using Factory =
      std::function<std::shared_ptr<ui::GridViewCell>(ui::GridView&, const std::string& identifier)>;

  using ui::GridViewCell::GridViewCell;
  virtual void configureCellWithCellDatas(const std::any& /*data*/) {}

  // The grid's cell factory: a new cell of class T, sized to the grid's cells, with the reuse
  // identifier the grid dequeues it by.
  template <typename T>
  static std::shared_ptr<T> cellForGridView(ui::GridView& grid, const std::string& identifier);
  template <typename T>
  static Factory factory() {
    return [](ui::GridView& grid, const std::string& identifier) {
      return cellForGridView<T>(grid, identifier);
    };
  }

 private:
  static ui::Rect cellFrame(const ui::GridView& grid);
};

template <typename T>
std::shared_ptr<T> TWGridCell::cellForGridView(ui::GridView& grid, const std::string& identifier) {
  return ui::make<T>(cellFrame(grid), identifier);
}
