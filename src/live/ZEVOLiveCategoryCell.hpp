#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/home/BPBaseCollectionViewCell.hpp"
#include "src/kit/BPView.hpp"
#include "src/model/MediaCategoryItem.hpp"
#include "src/model/MediaChildItem.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/MediaMore.hpp"

using LiveItemHandler = std::function<void(const std::shared_ptr<MediaItem>&)>;
using LiveMoreHandler = std::function<void(const std::shared_ptr<MediaMore>&)>;

// One channel of a live category group: its current live item's title after "正在直播",
// "精彩回看" or "精彩预告" (red while on air), and for the first channel a wide picture.
class MediaCategoryItemView : public ui::View, public BaseCollectionViewCell {
 public:
  static constexpr const char* kPlaceholder = "tujian.png";

  explicit MediaCategoryItemView(int index) : index_(index) {}

  // A different child is kept with its index and drawn; the same child changes nothing.
  void configureCellWithData(const std::shared_ptr<MediaChildItem>& data, int index);
  void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) override;
  void layoutSubviews() override;
  void coverBtnDidClick();

  LiveItemHandler itemHandler;
  const std::shared_ptr<MediaChildItem>& item() const { return item_; }
  const std::shared_ptr<MediaItem>& curItem() const { return curItem_; }
  int index() const { return index_; }
  const std::shared_ptr<ui::ImageView>& imgV() const { return imgV_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Button>& coverBtn() const { return coverBtn_; }

 private:
  std::shared_ptr<MediaChildItem> item_;
  std::shared_ptr<MediaItem> curItem_;
  int index_ = 0;
  std::shared_ptr<ui::ImageView> imgV_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Button> coverBtn_;
  std::shared_ptr<BPLine> sepLine_;
};

// A titled group of live categories: a header with the group's "more" link, then one entry per
// child, the first with its picture.
class ZEVOLiveCategoryCell : public BPBaseCollectionViewCell {
 public:
  static constexpr double kHeaderHeight = 36;
  static constexpr double kEntryHeight = 30;

  using BPBaseCollectionViewCell::BPBaseCollectionViewCell;
  void setUp() override;  // initWithFrame:

  // A group equal to the one shown changes nothing.
  void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) override;
  void layoutSubviews() override;
  void setMoreClickHandler(LiveMoreHandler moreHandler, LiveItemHandler itemHandler);
  void sectionCoverButtonClicked();

  const std::shared_ptr<MediaCategoryItem>& cateItem() const { return cateItem_; }
  const std::shared_ptr<ui::Label>& sectionTitleLabel() const { return sectionTitleLabel_; }
  const std::shared_ptr<ui::ImageView>& arrowImgV() const { return arrowImgV_; }
  const std::shared_ptr<ui::Button>& sectionCoverBtn() const { return sectionCoverBtn_; }
  const std::vector<std::shared_ptr<MediaCategoryItemView>>& childViews() const { return childViews_; }

 private:
  std::shared_ptr<MediaCategoryItem> cateItem_;
  std::shared_ptr<ui::Label> sectionTitleLabel_;
  std::shared_ptr<ui::ImageView> arrowImgV_;
  std::shared_ptr<ui::Button> sectionCoverBtn_;
  std::vector<std::shared_ptr<MediaCategoryItemView>> childViews_;
  LiveMoreHandler moreHandler_;
  LiveItemHandler itemHandler_;
};
