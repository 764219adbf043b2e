#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/GridView.hpp"
#include "src/channel/ZEVO_Theater_Title_View.hpp"
#include "src/kit/LoopBannerView.hpp"
#include "src/kit/TWView.hpp"

class MediaInfo;
class MediaSectionInfo;

// The cinema page as banner and grid: the first section's programmes as a cycling banner above
// the grid, every later section as a titled grid of posters. The sections come one at a time
// through setData. The grid never stretches down past its top.
class TheaterMasterView : public TWView,
                          public ui::GridViewDataSource,
                          public ui::GridViewDelegate,
                          public LoopBannerViewDatasource,
                          public LoopBannerViewDelegate {
 public:
  static constexpr double kHeaderHeight = 144;
  static constexpr double kBannerHeight = 132;
  static constexpr double kSectionHeaderHeight = 26;
  static constexpr const char* kCellIdentifier = "ZEVO_Theater_GridView_Cell";
  static constexpr const char* kTilePlaceholder = "picturebg.png";
  static constexpr const char* kBannerPlaceholder = "banner_bg1.png";

  using TWView::TWView;
  void setUp() override;

  // A section (std::shared_ptr<MediaSectionInfo>) joins the end; anything else is ignored.
  void setData(const std::any& data) override;

  // A section's title bar: its name, its "more" caption on a button, the section number and the
  // block the button runs.
  static std::shared_ptr<ZEVO_Theater_Title_View> sectionHeader(const MediaSectionInfo& section, int number,
                                                                std::function<void()> more);

  int numberOfSectionsInGridView(ui::GridView&) override;
  int numberOfItemsInSection(ui::GridView&, int section) override;
  std::shared_ptr<ui::GridViewCell> cellForItemAtIndexPath(ui::GridView& grid, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::GridView&, int) override { return kSectionHeaderHeight; }
  ui::ViewRef viewForHeaderInSection(ui::GridView&, int section) override;
  void didSelectItemAtIndexPath(ui::GridView& grid, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  long numberOfPages() override;
  ui::ViewRef pageAtIndex(long index) override;
  std::optional<std::string> titleAtIndex(long index) override;
  void didClickPage(LoopBannerView& banner, long index) override;

  const std::shared_ptr<ui::GridView>& gv_theater() const { return gv_theater_; }
  const std::shared_ptr<LoopBannerView>& kv_view() const { return kv_view_; }
  const std::vector<std::shared_ptr<MediaSectionInfo>>& array_sections() const { return array_sections_; }

  std::function<void(const std::shared_ptr<MediaSectionInfo>& section)> clickMore;
  std::function<void(const std::shared_ptr<MediaInfo>& item)> selectCellBlock;
  std::function<void()> didTheater;

 private:
  // Grid section i shows delivered section i + 1; null past the end.
  std::shared_ptr<MediaSectionInfo> gridSection(int section) const;
  std::shared_ptr<MediaInfo> gridItem(const ui::IndexPath& path) const;
  std::shared_ptr<MediaInfo> bannerItem(long index) const;

  std::shared_ptr<ui::GridView> gv_theater_;
  std::shared_ptr<LoopBannerView> kv_view_;
  std::vector<std::shared_ptr<MediaSectionInfo>> array_sections_;
};
