#pragma once

#include "platform/foundation/Json.hpp"
#include "src/kit/TableDataSource.hpp"

// The recommended applications of the reply's "data" list, one row each: the title, the
// description and the cover (read relative to the image base unless it is a whole address),
// on a background that alternates light and dark.
class AppRecommendTableDataSource : public TableDataSource {
 public:
  static constexpr const char* kRowIdentifier = "TableSampleIdentifier";
  static constexpr const char* kPlaceholder = "picture_bg1.png";
  static constexpr const char* kDeepRow = "list_deep.png";
  static constexpr const char* kShallowRow = "list_shallow.png";

  using TableDataSource::TableDataSource;

  // The list from the reply; anything but an array lists nothing.
  fnd::Json recommendItems = fnd::Json::array();

  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
};
