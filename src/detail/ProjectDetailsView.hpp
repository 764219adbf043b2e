#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/GridView.hpp"
#include "src/kit/LoopBannerView.hpp"
#include "src/kit/TWView.hpp"

class MediaInfo;
class MediaSectionInfo;

// A programme grid under a banner carousel, in titled sections: the first section handed in
// feeds the carousel, each later one is a section of the grid. Sections are appended as they
// arrive and never removed. A tapped programme (or nothing, for a tap outside a list) goes to
// selectCellBlock.
class ProjectDetailsView : public TWView,
                           public ui::GridViewDataSource,
                           public ui::GridViewDelegate,
                           public LoopBannerViewDatasource,
                           public LoopBannerViewDelegate {
 public:
  using SelectBlock = std::function<void(const std::shared_ptr<MediaInfo>& item)>;
  using MoreBlock = std::function<void(const std::shared_ptr<MediaSectionInfo>& section)>;
  static constexpr const char* kBannerPlaceholder = "banner_bg1.png";
  static constexpr double kHeaderHeight = 144;
  static constexpr double kSectionHeaderHeight = 26;

  using TWView::TWView;
  ~ProjectDetailsView() override;
  void setUp() override;

  // A MediaSectionInfo: appended, then the carousel and the grid reload. Nothing for anything
  // else.
  void setData(const std::any& data) override;

  const std::vector<std::shared_ptr<MediaSectionInfo>>& array_sections() const { return array_sections_; }
  const std::shared_ptr<LoopBannerView>& kv_view() const { return kv_view_; }
  const std::shared_ptr<ui::GridView>& gv_theater() const { return gv_theater_; }
  const SelectBlock& selectCellBlock() const { return selectCellBlock_; }
  void setSelectCellBlock(SelectBlock block) { selectCellBlock_ = std::move(block); }
  const MoreBlock& clickMore() const { return clickMore_; }
  void setClickMore(MoreBlock block) { clickMore_ = std::move(block); }

  // The carousel: the programmes of the first section.
  long numberOfPages() override;
  ui::ViewRef pageAtIndex(long index) override;
  std::optional<std::string> titleAtIndex(long index) override;
  void didClickPage(LoopBannerView& banner, long index) override;

  // The grid: the sections after the first.
  int numberOfSectionsInGridView(ui::GridView&) override;
  int numberOfItemsInSection(ui::GridView&, int section) override;
  std::shared_ptr<ui::GridViewCell> cellForItemAtIndexPath(ui::GridView& grid, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::GridView&, int) override { return kSectionHeaderHeight; }
  ui::ViewRef viewForHeaderInSection(ui::GridView&, int section) override;
  void didSelectItemAtIndexPath(ui::GridView& grid, const ui::IndexPath& path) override;

 private:
  std::shared_ptr<MediaSectionInfo> gridSection(int section) const;
  std::shared_ptr<MediaInfo> itemAt(const std::shared_ptr<MediaSectionInfo>& section, long index) const;

  std::vector<std::shared_ptr<MediaSectionInfo>> array_sections_;
  std::shared_ptr<LoopBannerView> kv_view_;
  std::shared_ptr<ui::GridView> gv_theater_;
  SelectBlock selectCellBlock_;
  MoreBlock clickMore_;
};
