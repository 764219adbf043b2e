#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/IndexPath.hpp"

namespace ui {

// The cells a list has on screen, by index path.
template <typename Cell>
class VisibleCells : public std::map<IndexPath, std::shared_ptr<Cell>> {
 public:
  // The cell shown at that path, or none.
  std::shared_ptr<Cell> cellAt(const IndexPath& path) const {
    auto it = this->find(path);
    return it == this->end() ? nullptr : it->second;
  }
  // Where that cell is shown; none for a cell that is not on screen.
  std::optional<IndexPath> pathOf(const Cell& cell) const {
    for (const auto& [path, c] : *this)
      if (c.get() == &cell) return path;
    return std::nullopt;
  }
  // In index path order, as are the paths.
  std::vector<std::shared_ptr<Cell>> cells() const {
    std::vector<std::shared_ptr<Cell>> out;
    for (const auto& [path, cell] : *this) out.push_back(cell);
    return out;
  }
  std::vector<IndexPath> paths() const {
    std::vector<IndexPath> out;
    for (const auto& [path, cell] : *this) out.push_back(path);
    return out;
  }
};

}  // namespace ui
