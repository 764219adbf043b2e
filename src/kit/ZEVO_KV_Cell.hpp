#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "src/kit/LoopBannerView.hpp"
#include "src/kit/TWCell.hpp"

class MediaInfo;

// A table cell holding a cycling banner of records, one picture and title per record; a tap
// hands the record to itemHandler.
class ZEVO_KV_Cell : public TWCell, public LoopBannerViewDatasource, public LoopBannerViewDelegate {
 public:
  using TWCell::TWCell;
  ~ZEVO_KV_Cell() override;
  void setUp() override;

  // A section record (its mediaList) or a list of records; anything else empties the banner.
  void configureCellWithCellDatas(const std::any& data) override;

  long numberOfPages() override { return static_cast<long>(mediaList.size()); }
  ui::ViewRef pageAtIndex(long index) override;
  std::optional<std::string> titleAtIndex(long index) override;
  void didClickPage(LoopBannerView& banner, long index) override;

  std::vector<std::shared_ptr<MediaInfo>> mediaList;
  std::function<void(const std::shared_ptr<MediaInfo>& item)> itemHandler;
  std::shared_ptr<LoopBannerView> scroll;
  ui::Size contentSize;

 protected:
  // Where the banner lies in the cell: the window's width, a 48:23 picture over its line.
  virtual ui::Rect bannerFrame() const;
  // The record of page n; nothing past the records.
  std::shared_ptr<MediaInfo> itemAt(long index) const;
};
