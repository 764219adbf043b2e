#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/CollectionViewCell.hpp"
#include "platform/ui/TableViewCell.hpp"
#include "src/kit/LoopBannerViewDatasource.hpp"
#include "src/kit/LoopBannerViewTuiJian.hpp"
#include "src/kit/ScrollCellView.hpp"
#include "src/model/MediaSectionItemData.hpp"

using ItemHandler = std::function<void(const std::shared_ptr<MediaItem>&)>;

// The home page's advert strip: one picture per item, moving on by itself every five seconds
// while the cell is in a list.
class GuangGaoCell : public ui::CollectionViewCell,
                     public LoopBannerViewDelegateTuiJian,
                     public LoopBannerViewDatasourceTuiJian {
 public:
  using ui::CollectionViewCell::CollectionViewCell;
  ~GuangGaoCell() override;

  // The same section again changes nothing; an empty one leaves what is shown.
  void configureCellWithData(const std::shared_ptr<MediaSectionItemData>& section);
  void deallocTimer();

  ItemHandler itemHandler;
  const std::vector<std::shared_ptr<MediaItem>>& mediaList() const { return mediaList_; }
  const std::shared_ptr<LoopBannerViewTuiJian>& scrollv() const { return scrollv_; }

  long numberOfPages() override { return static_cast<long>(mediaList_.size()); }
  std::optional<long> IntervalTime() override { return 5; }
  ui::ViewRef pageAtIndex(long index) override;
  void didClickPage(LoopBannerViewTuiJian& banner, long index) override;

 protected:
  void willMoveToSuperview(ui::View* newSuperview) override;

 private:
  void setData();

  std::shared_ptr<LoopBannerViewTuiJian> scrollv_;
  std::shared_ptr<MediaSectionItemData> itemData_;
  std::vector<std::shared_ptr<MediaItem>> mediaList_;
};

// The home page's recommendation strip: pages of four items that the user swipes through.
class TuiJianCollectionCell : public ui::CollectionViewCell,
                              public LoopBannerViewDatasourceTuiJian,
                              public MyDelegate {
 public:
  static constexpr int kPerPage = ScrollCellView::kSlots;
  using ui::CollectionViewCell::CollectionViewCell;

  // A new section is shown from its first page at the next layout.
  void configureCellWithData(const std::shared_ptr<MediaSectionItemData>& section);
  void layoutSubviews() override;
  void deallocTimer();

  ItemHandler itemHandler;
  const std::vector<std::shared_ptr<MediaItem>>& mediaList() const { return mediaList_; }
  const std::shared_ptr<LoopBannerViewTuiJian>& scView() const { return scView_; }

  long numberOfPages() override { return (static_cast<long>(mediaList_.size()) + kPerPage - 1) / kPerPage; }
  std::optional<long> IntervalTime() override { return 0; }
  ui::ViewRef pageAtIndex(long page) override;
  void mcellIsClick(unsigned index) override;

 protected:
  void willMoveToSuperview(ui::View* newSuperview) override;

 private:
  std::shared_ptr<LoopBannerViewTuiJian> scView_;
  std::shared_ptr<MediaSectionItemData> itemData_;
  std::vector<std::shared_ptr<MediaItem>> mediaList_;
  bool sectionChanged_ = false;
};

// The head row of the auction winners' table: a picture and a refresh button. Its host rounds
// the picture and wires the button.
class HeadViewCell : public ui::TableViewCell {
 public:
  using ui::TableViewCell::TableViewCell;
  void setUp() override;
  void layoutSubviews() override;
  const std::shared_ptr<ui::ImageView>& pictureView() const { return picture_; }
  const std::shared_ptr<ui::Button>& refreshButton() const { return refreshButton_; }

 private:
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::Button> refreshButton_;
};

// An item of the programme's merchandise grid; its look is all its own: a picture over its
// whole width, in whatever size the grid gives it.
class ZhouBianCell : public ui::CollectionViewCell {
 public:
  using ui::CollectionViewCell::CollectionViewCell;
  void setUp() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> picture_;
};
