#pragma once

#include <memory>

#include "src/kit/TableDataSource.hpp"

// The section list's data source: one table section per content section (tableItems holds
// std::shared_ptr<MediaSectionInfo>), one row each, made of the class that the area layout
// names for the section's area code. The area rows get this source as their area-view delegate.
class channelDataSource : public TableDataSource, public std::enable_shared_from_this<channelDataSource> {
 public:
  using TableDataSource::TableDataSource;

  int numberOfSectionsInTableView(ui::TableView&) override { return static_cast<int>(tableItems.size()); }
  int numberOfRowsInSection(ui::TableView&, int) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  // The content section of a table section; null outside the items.
  std::shared_ptr<MediaSectionInfo> sectionAt(int section) const;
};
