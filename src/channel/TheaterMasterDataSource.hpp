#pragma once

#include <memory>

#include "src/kit/GridDataSource.hpp"

class MediaSectionInfo;

// The cinema grid as a plain grid data source: tableItems holds the page's sections
// (std::shared_ptr<MediaSectionInfo>); the first is the banner's and is not shown, each later
// one is a grid section of its programmes under a title bar whose "more" does nothing.
class TheaterMasterDataSource : public GridDataSource {
 public:
  static constexpr double kSectionHeaderHeight = 25;

  using GridDataSource::GridDataSource;

  int numberOfSectionsInGridView(ui::GridView&) override;
  int numberOfItemsInSection(ui::GridView&, int section) override;
  std::shared_ptr<ui::GridViewCell> cellForItemAtIndexPath(ui::GridView& grid, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::GridView&, int) override { return kSectionHeaderHeight; }
  ui::ViewRef viewForHeaderInSection(ui::GridView&, int section) override;

 private:
  // Grid section i shows entry i + 1; null past the end or for an entry that is no section.
  std::shared_ptr<MediaSectionInfo> gridSection(int section) const;
};
