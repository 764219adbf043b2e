#pragma once

#include "src/kit/TableDataSource.hpp"

// The data source of the live channel rows: cells of its class, configured by its block, on
// alternating light (even rows) and deep (odd rows) row pictures with their pressed forms.
class liveViewDataSource : public TableDataSource {
 public:
  static constexpr const char* kShallow = "list_shallow.png";
  static constexpr const char* kShallowPressed = "list_shallow_pressed.png";
  static constexpr const char* kDeep = "list_deep.png";
  static constexpr const char* kDeepPressed = "list_deep_pressed.png";

  using TableDataSource::TableDataSource;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
};
