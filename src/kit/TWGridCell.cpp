/*
 * Places a new cell at the origin and takes its size from the grid.
 */
#include "src/kit/TWGridCell.hpp"

#include "platform/ui/GridView.hpp"

ui::Rect TWGridCell::cellFrame(const ui::GridView& grid) {
  return {{0, 0}, grid.cellSize()};
}
