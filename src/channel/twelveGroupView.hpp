#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/TableView.hpp"
#include "src/kit/LoopBannerView.hpp"
#include "src/kit/TWView.hpp"

class MediaInfo;
class MediaSectionInfo;
class channelDataSource;
class channelDelegate;

// A channel group page in one view: a cycling banner of the first section's programmes over the
// section list. No screen shows it; an owner sets tableDataSource and tableDelegate.
class twelveGroupView : public TWView, public LoopBannerViewDatasource, public LoopBannerViewDelegate {
 public:
  static constexpr int kBannerTag = 100;
  static constexpr double kHeaderHeight = 144;
  static constexpr const char* kBannerPlaceholder = "banner_bg1.png";

  using TWView::TWView;
  void setUp() override;

  // A section (std::shared_ptr<MediaSectionInfo>) joins the list; anything else is ignored.
  void setData(const std::any& data) override;
  void kvData() { if (banner_) banner_->reloadData(); }
  void backs() { if (backB) backB(); }
  void title() { if (titleBT) titleBT(); }
  void screen() { if (screenBT) screenBT(); }
  void didData(const std::shared_ptr<MediaInfo>& media) { if (didDA) didDA(media); }

  long numberOfPages() override;
  ui::ViewRef pageAtIndex(long index) override;
  std::optional<std::string> titleAtIndex(long index) override;
  void didClickPage(LoopBannerView& banner, long index) override;

  const std::shared_ptr<ui::TableView>& tableView() const { return table_; }
  const std::shared_ptr<LoopBannerView>& banner() const { return banner_; }
  const std::vector<std::shared_ptr<MediaSectionInfo>>& array_sections() const { return array_sections_; }

  std::shared_ptr<channelDataSource> tableDataSource;
  std::shared_ptr<channelDelegate> tableDelegate;
  std::vector<std::shared_ptr<MediaSectionInfo>> sectionArray;
  std::function<void(const std::shared_ptr<MediaInfo>&)> didDA;
  std::function<void()> backB;
  std::function<void()> titleBT;
  std::function<void()> screenBT;
  // Kept for the owner; the view itself does not read them.
  std::vector<std::shared_ptr<MediaInfo>> mediaList;
  std::vector<std::shared_ptr<MediaSectionInfo>> mediaSectionList;
  std::vector<std::shared_ptr<MediaInfo>> kvArray;
  std::vector<std::string> tagArray;
  long selectTag = 0;
  std::vector<std::shared_ptr<MediaInfo>> array_kv;
  std::function<void(const std::any&)> finishBlock;
  std::function<void(const std::any&)> failedBlock;
  fnd::Json shujus;

 private:
  std::shared_ptr<MediaInfo> bannerItem(long index) const;

  std::shared_ptr<ui::TableView> table_;
  std::shared_ptr<LoopBannerView> banner_;
  std::vector<std::shared_ptr<MediaSectionInfo>> array_sections_;
};
