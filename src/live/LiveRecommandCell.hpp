#pragma once

#include <memory>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/home/BPBaseCollectionViewCell.hpp"
#include "src/kit/BPView.hpp"
#include "src/model/MediaItem.hpp"

// One recommended live item of a row of three: picture and title, with a separator on its
// right except after the last item of each row.
class LiveRecommandCell : public BPBaseCollectionViewCell {
 public:
  static constexpr const char* kPlaceholder = "tujian.png";
  static constexpr double kTitleHeight = 24;

  using BPBaseCollectionViewCell::BPBaseCollectionViewCell;
  void setUp() override;  // the layout's views (awakeFromNib)

  // A different item is stored and drawn; the index is kept in every case.
  void configureCellWithData(const std::shared_ptr<MediaItem>& data, int index);
  void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) override;
  void layoutSubviews() override;

  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<ui::Label>& textLabel() const { return textLabel_; }
  const std::shared_ptr<BPLine>& sepLine() const { return sepLine_; }
  int index() const { return index_; }
  const std::shared_ptr<MediaItem>& item() const { return item_; }

 private:
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::Label> textLabel_;
  std::shared_ptr<BPLine> sepLine_;
  int index_ = 0;
  std::shared_ptr<MediaItem> item_;
};
