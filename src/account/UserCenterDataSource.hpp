#pragma once

#include "src/kit/TableDataSource.hpp"

// The side menu's rows: each cell shows its row's icon and title in white over the menu's
// background, an arrow at its end and a thin grey line along its foot.
class UserCenterDataSource : public TableDataSource {
 public:
  static constexpr const char* kArrowImage = "arrows.png";
  static constexpr const char* kLineImage = "huilvse.png";
  static constexpr int kLineTag = 170;

  using TableDataSource::TableDataSource;

  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
};
