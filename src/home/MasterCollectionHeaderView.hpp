#pragma once

#include <functional>
#include <memory>

#include "platform/ui/CollectionReusableView.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/home/BPBaseCollectionViewCell.hpp"
#include "src/model/MediaMore.hpp"
#include "src/model/MediaSectionItem.hpp"

// The title band over a home section: a red mark, the section's name and, when the section
// has a named "more" link, an arrow; a tap on the band opens that link.
class MasterCollectionHeaderView : public ui::CollectionReusableView, public BaseCollectionViewCell {
 public:
  using MoreHandler = std::function<void(const std::shared_ptr<MediaMore>&)>;

  using ui::CollectionReusableView::CollectionReusableView;
  void setUp() override;
  void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) override;
  void layoutSubviews() override;
  void setMoreHandler(MoreHandler handler) { moreHandler_ = std::move(handler); }
  // The band was tapped.
  void didSelected();

  const std::shared_ptr<MediaSectionItem>& sectionModel() const { return sectionModel_; }
  const std::shared_ptr<ui::ImageView>& preImgV() const { return preImgV_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::ImageView>& arrowImgV() const { return arrowImgV_; }

 private:
  std::shared_ptr<MediaMore> namedMore() const;

  std::shared_ptr<MediaSectionItem> sectionModel_;
  std::shared_ptr<ui::ImageView> preImgV_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> moreLabel_;
  std::shared_ptr<ui::ImageView> arrowImgV_;
  MoreHandler moreHandler_;
};

// The gap after a section.
class MasterCollectionFooterView : public ui::CollectionReusableView {
 public:
  using ui::CollectionReusableView::CollectionReusableView;
};

// The room at the end of the page, under the last section.
class MasterCollectionBottomView : public ui::CollectionReusableView {
 public:
  using ui::CollectionReusableView::CollectionReusableView;
};
