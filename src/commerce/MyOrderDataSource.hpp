#pragma once

#include <any>
#include <functional>
#include <vector>

#include "src/kit/TableDataSource.hpp"

// The rows of the package subscriptions: MyOrderCell rows on alternating grounds, the shallow
// one first.
class MyOrderDataSource : public TableDataSource {
 public:
  static constexpr const char* kRowIdentifier = "TableSampleIdentifier";

  using TableDataSource::TableDataSource;

  int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(tableItems.size()); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  std::vector<std::any> dataItems;
  std::function<void()> deleItem;
};
