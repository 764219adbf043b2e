#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/CollectionViewCell.hpp"
#include "src/home/BPBaseCollectionViewCell.hpp"
#include "src/kit/LoopBannerView.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/MediaSectionItemData.hpp"

// The banner carousel at the top of the home page: one picture per item of the section, with
// the item's title, turning by itself; a tap hands the item on.
class MasterKVCollectionViewCell : public ui::CollectionViewCell,
                                   public BaseCollectionViewCell,
                                   public LoopBannerViewDatasource,
                                   public LoopBannerViewDelegate {
 public:
  static constexpr const char* kPlaceholder = "banner_bg1.png";
  using ItemHandler = std::function<void(const std::shared_ptr<MediaItem>&)>;

  using ui::CollectionViewCell::CollectionViewCell;
  ~MasterKVCollectionViewCell() override;
  void setUp() override;

  // A section other than the one held replaces the pages; the same one changes nothing.
  void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) override;
  void setItemHandler(ItemHandler handler) { itemHandler_ = std::move(handler); }

  long numberOfPages() override { return static_cast<long>(mediaList_.size()); }
  ui::ViewRef pageAtIndex(long index) override;
  std::optional<std::string> titleAtIndex(long index) override;
  void didClickPage(LoopBannerView& banner, long index) override;

  const std::shared_ptr<MediaSectionItemData>& itemData() const { return itemData_; }
  const std::vector<std::shared_ptr<MediaItem>>& mediaList() const { return mediaList_; }
  const std::shared_ptr<LoopBannerView>& scroll() const { return scroll_; }

 protected:
  void willMoveToSuperview(ui::View* newSuperview) override;

 private:
  std::shared_ptr<MediaItem> itemAt(long index) const;

  std::shared_ptr<MediaSectionItemData> itemData_;
  std::vector<std::shared_ptr<MediaItem>> mediaList_;
  ItemHandler itemHandler_;
  std::shared_ptr<LoopBannerView> scroll_;
};
