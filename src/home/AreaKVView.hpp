#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/kit/AreaViewDelegate.hpp"
#include "src/kit/LoopBannerView.hpp"
#include "src/kit/TWCell.hpp"

class MediaInfo;

// The banner row of an area list: the section's items as a cycling banner, one picture a page,
// inset 8 pt at the sides and 6 pt at the top. A tap on a page hands its item to the list's
// area-view delegate.
class AreaKVView : public TWCell,
                   public LoopBannerViewDatasource,
                   public LoopBannerViewDelegate,
                   public AreaViewDelegateTaker {
 public:
  static constexpr const char* kClassName = "AreaKVView";
  static constexpr const char* kPlaceholder = "banner_bg1.png";
  static constexpr double kSideInset = 8;
  static constexpr double kTopInset = 6;
  static constexpr double kBannerHeight = 173;

  using TWCell::TWCell;
  ~AreaKVView() override;
  void setUp() override;

  // A section (std::shared_ptr<MediaSectionInfo>) gives the pages; anything else empties them.
  void configureCellWithCellDatas(const std::any& data) override;

  long numberOfPages() override { return static_cast<long>(mediaList.size()); }
  ui::ViewRef pageAtIndex(long index) override;
  // The item's title; nothing past the items.
  std::optional<std::string> titleAtIndex(long index) override;
  void didClickPage(LoopBannerView& banner, long index) override;

  void setAreaviewDelegate(std::weak_ptr<AreaViewDelegate> delegate) override {
    areaviewDelegate_ = std::move(delegate);
  }
  std::shared_ptr<AreaViewDelegate> areaviewDelegate() const { return areaviewDelegate_.lock(); }

  std::vector<std::shared_ptr<MediaInfo>> mediaList;
  std::shared_ptr<LoopBannerView> scroll;
  ui::Size contentSize;

 private:
  std::shared_ptr<MediaInfo> itemAt(long index) const;

  std::weak_ptr<AreaViewDelegate> areaviewDelegate_;
};
