#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TableView.hpp"
#include "src/kit/TWView.hpp"

class MediaInfo;
class MediaSectionInfo;
class channelDataSource;
class channelDelegate;

// A page of the content index as a column of sections, one table row each, drawn by the row
// cell that the area code map names for the section's code. The owner feeds it one section at a
// time as the sections arrive and installs selectCell (a chosen item) and clickMore (a section's
// "more" link). The data source and the delegate show exactly sectionArray.
class AreaView : public TWView {
 public:
  static constexpr double kTableWidth = 320;
  static constexpr double kStatusBarRoom = 20;
  static constexpr const char* kCellIdentifier = "channelCell";

  using TWView::TWView;
  void setUp() override;

  // A section (std::shared_ptr<MediaSectionInfo>) joins the end of the list; nothing else does.
  void setData(const std::any& data) override;
  void cleanData();

  std::shared_ptr<channelDataSource> tableDataSource;
  std::shared_ptr<channelDelegate> tableDelegate;
  std::function<void(const std::shared_ptr<MediaInfo>& item)> selectCell;
  std::function<void(const std::shared_ptr<MediaSectionInfo>& section)> clickMore;
  std::vector<std::shared_ptr<MediaSectionInfo>> sectionArray;
  std::shared_ptr<ui::TableView> myTableView;

 private:
  void setUpTableView();
  void showSections();
};
