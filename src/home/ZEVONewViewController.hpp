#pragma once

#include <optional>
#include <string>

#include "platform/ui/TableViewController.hpp"
#include "src/shell/BPBaseViewController.hpp"

// The "发现" tab: a fixed list of rows, each opening an area page of a fixed content path
// through the router, titled with the row's text. Rows without a page only flash their
// selection. The screen of the storyboard "News".
class ZEVONewViewController : public ui::TableViewController {
 public:
  static constexpr const char* kStoryboard = "News";
  static constexpr const char* kClassName = "ZEVONewViewController";
  static constexpr const char* kTabTitle = "发现";

  struct Row {
    long tag;
    const char* path;
    const char* text;
  };

  static std::optional<std::string> storyboardName() { return std::string(kStoryboard); }
  // The row at (section, row): its router tag (-1: no page), content path and text; none
  // outside the table.
  static std::optional<Row> rowAt(int section, int row);

  // Made as the storyboard makes it: with the tab's title and pictures.
  ZEVONewViewController();

  void viewDidLoad() override;

  int numberOfSectionsInTableView(ui::TableView&) override;
  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
};
