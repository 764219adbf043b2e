#pragma once

#include <any>
#include <memory>

#include "platform/ui/TableView.hpp"
#include "src/kit/AreaViewDelegate.hpp"
#include "src/kit/TWCell.hpp"

class MediaSectionInfo;

// An area row that shows its section's items as an inner table that does not scroll, with
// rows of the class the area-view delegate names on alternating light and deep backgrounds.
class AreaTableViewCell : public TWCell, public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  static constexpr double kDefaultRowHeight = 44;

  using TWCell::TWCell;
  void setUp() override;

  // A section (std::shared_ptr<MediaSectionInfo>) is shown; anything else is ignored.
  void configureCellWithCellDatas(const std::any& data) override;

  int numberOfSectionsInTableView(ui::TableView&) override { return 1; }
  int numberOfRowsInSection(ui::TableView& table, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  const std::shared_ptr<MediaSectionInfo>& sectionInfo() const { return sectionInfo_; }
  void setSectionInfo(std::shared_ptr<MediaSectionInfo> info) { sectionInfo_ = std::move(info); }
  const std::shared_ptr<ui::TableView>& myTalbleView() const { return myTalbleView_; }
  void setMyTalbleView(std::shared_ptr<ui::TableView> table) { myTalbleView_ = std::move(table); }
  // Not retained.
  void setAreaviewDelegate(std::weak_ptr<AreaViewDelegate> delegate) {
    areaviewDelegate_ = std::move(delegate);
  }
  std::shared_ptr<AreaViewDelegate> areaviewDelegate() const { return areaviewDelegate_.lock(); }

 private:
  std::shared_ptr<MediaSectionInfo> sectionInfo_;
  std::shared_ptr<ui::TableView> myTalbleView_;
  std::weak_ptr<AreaViewDelegate> areaviewDelegate_;
};
