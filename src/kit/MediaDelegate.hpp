#pragma once

#include <memory>

#include "src/kit/TableDelegate.hpp"

class MediaInfo;
class MediaSectionInfo;

// The delegate of a sectioned media list: tableItems holds one MediaSectionInfo per section,
// whose mediaList gives the rows and whose cellHeight the header's height; sections of type 1
// get a SectionHeaderView.
class MediaDelegate : public TableDelegate {
 public:
  int numberOfSectionsInTableView(ui::TableView&) const;
  int numberOfRowsInSection(ui::TableView&, int section) const;
  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView& table, int section) override;
  double heightForFooterInSection(ui::TableView&, int) override { return 0; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  ui::ViewRef viewForHeaderInSection(ui::TableView& table, int section) override;

  // The section record; null when there is none at the index.
  std::shared_ptr<MediaSectionInfo> sectionAt(int section) const;
  std::shared_ptr<MediaInfo> mediaAt(const ui::IndexPath& path) const;
};
