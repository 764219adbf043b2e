#pragma once

#include <any>
#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/GridView.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/kit/AreaViewDelegate.hpp"
#include "src/kit/TWCell.hpp"

class MediaSectionInfo;

// An area row that shows its section's items as a fixed grid of poster tiles, sized by the
// area-view delegate, over a transparent footer button that posts "LianXi". The footer picture
// shows once the user default YXendIndex is set.
class AreaGridViewCell : public TWCell, public ui::GridViewDataSource, public ui::GridViewDelegate {
 public:
  static constexpr const char* kFooterNotification = "LianXi";
  static constexpr const char* kShowFooterKey = "YXendIndex";
  static constexpr const char* kItemIdentifier = "ZEVO_Theater_GridView_Cell";
  // The footer picture and button.
  static ui::Rect footerFrame() { return {70, 335, 180, 13}; }

  using TWCell::TWCell;
  void setUp() override;

  // A section (std::shared_ptr<MediaSectionInfo>) is shown; anything else is ignored.
  void configureCellWithCellDatas(const std::any& data) override;
  void footerBT();

  int numberOfSectionsInGridView(ui::GridView&) override { return 1; }
  int numberOfItemsInSection(ui::GridView& grid, int section) override;
  std::shared_ptr<ui::GridViewCell> cellForItemAtIndexPath(ui::GridView& grid,
                                                           const ui::IndexPath& path) override;
  void didSelectItemAtIndexPath(ui::GridView& grid, const ui::IndexPath& path) override;

  const std::shared_ptr<MediaSectionInfo>& sectionInfo() const { return sectionInfo_; }
  void setSectionInfo(std::shared_ptr<MediaSectionInfo> info) { sectionInfo_ = std::move(info); }
  const std::shared_ptr<ui::ImageView>& leftImageview() const { return leftImageview_; }
  void setLeftImageview(std::shared_ptr<ui::ImageView> view) { leftImageview_ = std::move(view); }
  const std::shared_ptr<ui::Button>& footerButton() const { return footerButton_; }
  void setFooterButton(std::shared_ptr<ui::Button> button) { footerButton_ = std::move(button); }
  const std::shared_ptr<ui::GridView>& myGridView() const { return myGridView_; }
  void setMyGridView(std::shared_ptr<ui::GridView> grid) { myGridView_ = std::move(grid); }
  // Not retained.
  void setAreaviewDelegate(std::weak_ptr<AreaViewDelegate> delegate) {
    areaviewDelegate_ = std::move(delegate);
  }
  std::shared_ptr<AreaViewDelegate> areaviewDelegate() const { return areaviewDelegate_.lock(); }

 private:
  std::shared_ptr<MediaSectionInfo> sectionInfo_;
  std::shared_ptr<ui::ImageView> leftImageview_;
  std::shared_ptr<ui::Button> footerButton_;
  std::shared_ptr<ui::GridView> myGridView_;
  std::weak_ptr<AreaViewDelegate> areaviewDelegate_;
};
