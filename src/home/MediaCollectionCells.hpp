#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/home/BPBaseCollectionViewCell.hpp"
#include "src/model/MediaChildItem.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"

class ActivityItemModel;
class ZhuanTiItemModel;

// The picture tiles of the home page. Each keeps the record it was given (a different one
// replaces it) and draws it at its next layout pass: the picture (the bundle's "tujian.png"
// until it arrives) filling the tile, the title on a band across its foot and, where the
// tile has one, a badge in the top right corner.
class MediaTileCell : public BPBaseCollectionViewCell {
 public:
  static constexpr const char* kPlaceholder = "tujian.png";
  static constexpr double kTitleBand = 24;

  using BPBaseCollectionViewCell::BPBaseCollectionViewCell;
  void setUp() override;
  void layoutSubviews() override;

  const std::shared_ptr<ui::ImageView>& thumbImgV() const { return thumbImgV_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  // The badge and its text (null on tiles without one).
  const std::shared_ptr<ui::View>& subscriptView() const { return subscriptView_; }
  const std::shared_ptr<ui::Label>& subscriptLabel() const { return subscriptLabel_; }

 protected:
  // Whether the tile has a badge view of its own (built in setUp).
  virtual bool hasBadgeView() const { return true; }
  // The picture at a URL (loaded only when it changed) and the title.
  void show(const std::optional<std::string>& url, const std::optional<std::string>& title);
  // The badge with a text, or hidden for none or an empty text.
  void showBadge(const std::optional<std::string>& text);
  // The placeholder, no title and no badge: what a reused tile shows without a record of its
  // own kind, so that nothing of the record it held before stays.
  void showNothing();

 private:
  std::shared_ptr<ui::ImageView> thumbImgV_;
  std::shared_ptr<ui::View> titleBand_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::View> subscriptView_;
  std::shared_ptr<ui::Label> subscriptLabel_;
};

// Two to a row: a badge only for the item's own `subscript`, showing its subtitle.
class MediaCollection2Cell : public MediaTileCell {
 public:
  using MediaTileCell::MediaTileCell;
  void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) override;
  void layoutSubviews() override;
  const std::shared_ptr<MediaItem>& mediaInfo() const { return mediaInfo_; }

 private:
  std::shared_ptr<MediaItem> mediaInfo_;
};

// Three to a row: the subtitle always shows (empty without one).
class MediaCollection3Cell : public MediaTileCell {
 public:
  using MediaTileCell::MediaTileCell;
  void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) override;
  void layoutSubviews() override;
  const std::shared_ptr<MediaItem>& mediaInfo() const { return mediaInfo_; }
  const std::shared_ptr<ui::Label>& subScriptLabel() const { return subscriptLabel(); }

 private:
  std::shared_ptr<MediaItem> mediaInfo_;
};

// Any other count a row: a badge whenever the item has a subtitle. Also shows special topics
// and activities.
class MediaCollection4Cell : public MediaTileCell {
 public:
  using MediaTileCell::MediaTileCell;
  void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) override;
  // A special topic or an activity; anything else only redraws.
  void fillContentWith(const std::shared_ptr<DataModelSetup>& model);
  void layoutSubviews() override;

  const std::shared_ptr<MediaItem>& mediaInfo() const { return mediaInfo_; }
  const std::shared_ptr<ZhuanTiItemModel>& zhuanTiModel() const { return zhuanTiModel_; }
  const std::shared_ptr<ActivityItemModel>& activityModel() const { return activityModel_; }

 private:
  std::shared_ptr<MediaItem> mediaInfo_;
  std::shared_ptr<ZhuanTiItemModel> zhuanTiModel_;
  std::shared_ptr<ActivityItemModel> activityModel_;
};

// A live channel's block: the programme it shows now (on air, else the last ended, else the
// last coming) with "直播", "回看" or "预告". A tap opens that programme.
class MediaCollection5Cell : public MediaCollection2Cell {
 public:
  static constexpr const char* kOnAirText = "直播";
  static constexpr const char* kEndedText = "回看";
  static constexpr const char* kComingText = "预告";

  using MediaCollection2Cell::MediaCollection2Cell;
  void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) override;
  void layoutSubviews() override;
  const std::shared_ptr<MediaChildItem>& item() const { return item_; }
  const std::shared_ptr<MediaItem>& currentMediaInfo() const { return currentMediaInfo_; }

 private:
  std::shared_ptr<MediaChildItem> item_;
  std::shared_ptr<MediaItem> currentMediaInfo_;
};

// An older-family record's picture and title. No list chooses it.
class MediaCollection6Cell : public MediaTileCell {
 public:
  using MediaTileCell::MediaTileCell;
  void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) override;
  void layoutSubviews() override;
  const std::shared_ptr<MediaInfo>& mediaInfo() const { return mediaInfo_; }

 protected:
  bool hasBadgeView() const override { return false; }

 private:
  std::shared_ptr<MediaInfo> mediaInfo_;
};

// Empty cells: registered or declared, never filled.
class MediaCollection7Cell : public ui::CollectionViewCell, public BaseCollectionViewCell {
 public:
  using ui::CollectionViewCell::CollectionViewCell;
  void configureCellWithData(const std::shared_ptr<DataModelSetup>&) override {}
};
class MasterCollectionViewCategoryCell : public BPBaseCollectionViewCell {
 public:
  using BPBaseCollectionViewCell::BPBaseCollectionViewCell;
};

// A live item with its time: a picture on the left, the title, and "直播时间：HH:mm-HH:mm".
class MediaCollection8Cell : public BPBaseCollectionViewCell {
 public:
  static constexpr const char* kTimeFormat = "直播时间：%@-%@";

  using BPBaseCollectionViewCell::BPBaseCollectionViewCell;
  void setUp() override;
  void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) override;
  void layoutSubviews() override;

  // The line under the title; none when the item has neither time. A missing one of the two
  // shows as "--:--".
  static std::optional<std::string> timeText(const MediaItem& item);

  const std::shared_ptr<MediaItem>& info() const { return info_; }
  const std::shared_ptr<ui::ImageView>& thumbImgV() const { return thumbImgV_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& subTitleLabel() const { return subTitleLabel_; }
  const std::shared_ptr<ui::View>& titleHolder() const { return titleHolder_; }

 private:
  std::shared_ptr<MediaItem> info_;
  std::shared_ptr<ui::ImageView> thumbImgV_;
  std::shared_ptr<ui::View> titleHolder_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> subTitleLabel_;
};

// A plain picture, inset 3 points. Registered for the home collection, never chosen by it.
class MasterCollectionViewCell : public BPBaseCollectionViewCell {
 public:
  using BPBaseCollectionViewCell::BPBaseCollectionViewCell;
  void setUp() override;
  void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) override;
  const std::shared_ptr<MediaInfo>& model() const { return model_; }
  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }

 private:
  std::shared_ptr<MediaInfo> model_;
  std::shared_ptr<ui::ImageView> imageView_;
};
