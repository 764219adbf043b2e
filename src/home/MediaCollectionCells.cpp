/*
 * Draws the home page's records as picture tiles and rows. In most cells configuring only stores
 * the record and asks for a layout, and the layout pass then fills the views from it; the plain
 * picture cell at the end loads its picture at once. The tiles share MediaTileCell's views: each
 * sets picture, title and badge in its own layoutSubviews and calls the base last, because the
 * base measures the badge text to place it.
 */
#include "src/home/MediaCollectionCells.hpp"

#include <algorithm>

#include "platform/ui/Image.hpp"
#include "src/live/ActivityItemModel.hpp"
#include "src/model/ZhuanTiItemModel.hpp"
#include "src/support/BPDateFormatter.hpp"

namespace {

bool nonEmpty(const std::optional<std::string>& text) {
  return text && !text->empty();
}

// The record as the class a cell keeps, when it is one.
template <class T>
std::shared_ptr<T> as(const std::shared_ptr<DataModelSetup>& data) {
  // A null record or one of another class gives null. Passed on to keep, that null drops the
  // record held before, which is how a reused cell forgets it.
  return std::dynamic_pointer_cast<T>(data);
}

// Keeps `data` in `held` when it is another object; the caller lays out again in every case.
template <class T>
void keep(std::shared_ptr<T>& held, const std::shared_ptr<T>& data) {
  if (data != held) held = data;
}

}  // namespace

// ---- the tile base

void MediaTileCell::setUp() {
  BPBaseCollectionViewCell::setUp();
  setBackgroundColor(ui::Color::white());
  setClipsToBounds(true);
  thumbImgV_ = std::make_shared<ui::ImageView>();
  thumbImgV_->setContentMode(ui::ContentMode::ScaleAspectFill);
  thumbImgV_->setClipsToBounds(true);
  titleBand_ = std::make_shared<ui::View>();
  titleBand_->setBackgroundColor(ui::Color::fromWhite(0, 0.45));
  titleLabel_ = std::make_shared<ui::Label>();
  titleLabel_->setFont(ui::Font::system(12));
  titleLabel_->setTextColor(ui::Color::white());
  // Later subviews lie on top, so the order matters: picture, then the dark band, then the title,
  // and the badge added last above them.
  for (const ui::ViewRef& v : {ui::ViewRef(thumbImgV_), ui::ViewRef(titleBand_), ui::ViewRef(titleLabel_)})
    contentView()->addSubview(v);
  // Asked once, at set-up. On a tile that answers no, both badge pointers stay null, which is why
  // showBadge and layoutSubviews test for them.
  if (hasBadgeView()) {
    subscriptView_ = std::make_shared<ui::View>();
    subscriptView_->setBackgroundColor(ui::Color::rgba(0.89, 0.18, 0.16));
    subscriptView_->layer().cornerRadius = 2;
    subscriptView_->setHidden(true);
    subscriptLabel_ = std::make_shared<ui::Label>();
    subscriptLabel_->setFont(ui::Font::system(10));
    subscriptLabel_->setTextColor(ui::Color::white());
    subscriptLabel_->setTextAlignment(ui::TextAlignment::Center);
    subscriptView_->addSubview(subscriptLabel_);
    contentView()->addSubview(subscriptView_);
  }
}

void MediaTileCell::layoutSubviews() {
  BPBaseCollectionViewCell::layoutSubviews();
  const ui::Size size = contentView()->bounds().size;
  thumbImgV_->setFrame({0, 0, size.width, size.height});
  titleBand_->setFrame({0, size.height - kTitleBand, size.width, kTitleBand});
  titleLabel_->setFrame({6, size.height - kTitleBand, size.width - 12, kTitleBand});
  if (subscriptView_ && subscriptLabel_) {
    // The badge is its text plus 8 points, but at most the tile's width less 8. On a tile 100
    // wide, a text of 20 gives w = 28 at x = 68, and a text of 120 is held to w = 92 at x = 4;
    // both end 4 points from the right edge.
    const double w = std::min(size.width - 8, subscriptLabel_->sizeThatFits({size.width, 16}).width + 8);
    subscriptView_->setFrame({size.width - w - 4, 4, w, 16});
    subscriptLabel_->setFrame({0, 0, w, 16});
  }
}

void MediaTileCell::show(const std::optional<std::string>& url, const std::optional<std::string>& title) {
  const std::string address = url.value_or("");
  // This runs at each layout pass, so the same address is not loaded again while a picture is
  // there. With no picture yet, the load is asked for even if the address is unchanged.
  if (thumbImgV_->imageURL() != address || !thumbImgV_->image())
    thumbImgV_->setImageWithURL(address, ui::Image::named(kPlaceholder));
  titleLabel_->setText(title.value_or(""));
}

void MediaTileCell::showNothing() {
  show(std::nullopt, std::nullopt);
  showBadge(std::nullopt);
}

void MediaTileCell::showBadge(const std::optional<std::string>& text) {
  if (!subscriptView_) return;
  subscriptView_->setHidden(!nonEmpty(text));
  subscriptLabel_->setText(text.value_or(""));
}

// ---- two, three and any other count a row

void MediaCollection2Cell::configureCellWithData(const std::shared_ptr<DataModelSetup>& data) {
  keep(mediaInfo_, as<MediaItem>(data));
  setNeedsLayout();
}

// The item's subscript only decides whether there is a badge; the words come from the subtitle, so
// an empty subtitle hides the badge too.
void MediaCollection2Cell::layoutSubviews() {
  if (mediaInfo_) {
    show(mediaInfo_->imageURL(), mediaInfo_->title());
    showBadge(nonEmpty(mediaInfo_->subscript()) ? mediaInfo_->subTitle() : std::nullopt);
  } else {
    showNothing();
  }
  MediaTileCell::layoutSubviews();
}

void MediaCollection3Cell::configureCellWithData(const std::shared_ptr<DataModelSetup>& data) {
  keep(mediaInfo_, as<MediaItem>(data));
  setNeedsLayout();
}

void MediaCollection3Cell::layoutSubviews() {
  if (mediaInfo_) {
    show(mediaInfo_->imageURL(), mediaInfo_->title());
    // Label and badge are used without a null check, which holds because this class keeps the
    // base's hasBadgeView and so has both.
    subscriptLabel()->setText(mediaInfo_->subTitle().value_or(""));
    subscriptView()->setHidden(subscriptLabel()->text().empty());
  } else {
    showNothing();
  }
  MediaTileCell::layoutSubviews();
}

void MediaCollection4Cell::configureCellWithData(const std::shared_ptr<DataModelSetup>& data) {
  keep(mediaInfo_, as<MediaItem>(data));
  setNeedsLayout();
}

// A topic or an activity replaces only a record of its own kind; the other fields, mediaInfo_
// among them, are left as they are.
void MediaCollection4Cell::fillContentWith(const std::shared_ptr<DataModelSetup>& model) {
  if (auto topic = as<ZhuanTiItemModel>(model))
    keep(zhuanTiModel_, topic);
  else if (auto activity = as<ActivityItemModel>(model))
    keep(activityModel_, activity);
  setNeedsLayout();
}

// The first record present wins, in the order item, topic, activity, so a topic or an activity is
// drawn only while mediaInfo_ is null.
void MediaCollection4Cell::layoutSubviews() {
  if (mediaInfo_) {
    show(mediaInfo_->imageURL(), mediaInfo_->title());
    showBadge(mediaInfo_->subTitle());
  } else if (zhuanTiModel_) {
    show(zhuanTiModel_->cover(), zhuanTiModel_->title());
  } else if (activityModel_) {
    show(activityModel_->cover(), activityModel_->title());
    showBadge(std::nullopt);
  } else {
    showNothing();
  }
  MediaTileCell::layoutSubviews();
}

// ---- a live channel's block

void MediaCollection5Cell::configureCellWithData(const std::shared_ptr<DataModelSetup>& data) {
  keep(item_, as<MediaChildItem>(data));
  setNeedsLayout();
}

void MediaCollection5Cell::layoutSubviews() {
  // The programme is asked for again at each layout pass instead of being fixed when the cell is
  // configured, so a new pass can move on to another one. Without a channel or a programme the
  // tile goes blank.
  currentMediaInfo_ = item_ ? item_->validLiveMediaItem() : nullptr;
  if (currentMediaInfo_) {
    show(currentMediaInfo_->cover(), currentMediaInfo_->title());
    switch (currentMediaInfo_->liveType()) {
      case 0:
        showBadge(kOnAirText);
        break;
      case 1:
        showBadge(kEndedText);
        break;
      default:
        showBadge(kComingText);
        break;
    }
  } else {
    showNothing();
  }
  // The call goes past the direct base, MediaCollection2Cell, on purpose: that layout draws from
  // its own mediaInfo_, which this class does not fill, and would blank what was just set.
  MediaTileCell::layoutSubviews();
}

// ---- an older-family record

void MediaCollection6Cell::configureCellWithData(const std::shared_ptr<DataModelSetup>& data) {
  keep(mediaInfo_, as<MediaInfo>(data));
  setNeedsLayout();
}

void MediaCollection6Cell::layoutSubviews() {
  // No badge call is needed here, since this tile answers no to hasBadgeView and never builds one.
  if (mediaInfo_) show(mediaInfo_->pic_url(), mediaInfo_->title());
  MediaTileCell::layoutSubviews();
}

// ---- a live item with its time

void MediaCollection8Cell::setUp() {
  BPBaseCollectionViewCell::setUp();
  setBackgroundColor(ui::Color::white());
  thumbImgV_ = std::make_shared<ui::ImageView>();
  thumbImgV_->setContentMode(ui::ContentMode::ScaleAspectFill);
  thumbImgV_->setClipsToBounds(true);
  titleHolder_ = std::make_shared<ui::View>();
  titleHolder_->layer().borderWidth = 1.0;
  titleHolder_->layer().borderColor = ui::Color::fromWhite(0.8, 0.8);
  titleLabel_ = std::make_shared<ui::Label>();
  titleLabel_->setFont(ui::Font::system(14));
  subTitleLabel_ = std::make_shared<ui::Label>();
  subTitleLabel_->setFont(ui::Font::system(11));
  subTitleLabel_->setTextColor(ui::Color::gray());
  // Both labels live inside the holder, so the frames given to them in layoutSubviews count from
  // the holder's corner, not the cell's.
  titleHolder_->addSubview(titleLabel_);
  titleHolder_->addSubview(subTitleLabel_);
  contentView()->addSubview(thumbImgV_);
  contentView()->addSubview(titleHolder_);
}

std::optional<std::string> MediaCollection8Cell::timeText(const MediaItem& item) {
  if (!item.startTime() && !item.endTime()) return std::nullopt;
  auto clock = [](const MediaItem::Date& date) {
    return date ? BPDateFormatter::stringFromDate(*date, 5) : std::string("--:--");
  };
  return "直播时间：" + clock(item.startTime()) + "-" + clock(item.endTime());
}

void MediaCollection8Cell::configureCellWithData(const std::shared_ptr<DataModelSetup>& data) {
  keep(info_, as<MediaItem>(data));
  setNeedsLayout();
}

void MediaCollection8Cell::layoutSubviews() {
  BPBaseCollectionViewCell::layoutSubviews();
  const ui::Size size = contentView()->bounds().size;
  // The picture takes a third of the row but is never wider than 16:9 at the row's height. A row
  // of 600 by 90 compares 200 with 160 and uses 160, which leaves 600 - 160 - 16 = 424 for the
  // text, 8 points in from each side.
  const double thumb = std::min(size.width / 3, size.height * 16 / 9);
  thumbImgV_->setFrame({0, 0, thumb, size.height});
  titleHolder_->setFrame({thumb, 0, size.width - thumb, size.height});
  // A reused row given no item keeps nothing of the last one.
  const std::string url = info_ ? info_->imageURL().value_or("") : "";
  if (thumbImgV_->imageURL() != url || !thumbImgV_->image())
    thumbImgV_->setImageWithURL(url, ui::Image::named(MediaTileCell::kPlaceholder));
  titleLabel_->setText(info_ ? info_->title().value_or("") : "");
  auto time = info_ ? timeText(*info_) : std::nullopt;
  subTitleLabel_->setHidden(!time);
  subTitleLabel_->setText(time.value_or(""));
  const double w = size.width - thumb - 16;
  // Without a time the title has the full height to itself. With one, the time line takes the
  // lower half: in a row 90 high it starts at 45 and is 41 high, which leaves 4 points below it.
  if (subTitleLabel_->isHidden()) {
    titleLabel_->setFrame({8, 0, w, size.height});
  } else {
    titleLabel_->setFrame({8, 4, w, size.height / 2 - 2});
    subTitleLabel_->setFrame({8, size.height / 2, w, size.height / 2 - 4});
  }
}

// ---- a plain picture

void MasterCollectionViewCell::setUp() {
  BPBaseCollectionViewCell::setUp();
  // The 3-point inset is set once from the bounds at set-up; the flexible width and height keep
  // that margin when the cell is resized, so no layout override is needed.
  imageView_ = std::make_shared<ui::ImageView>(bounds().insetBy(3, 3));
  imageView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  imageView_->setClipsToBounds(true);
  imageView_->setBackgroundColor(ui::Color::white());
  addSubview(imageView_);
}

void MasterCollectionViewCell::configureCellWithData(const std::shared_ptr<DataModelSetup>& data) {
  auto info = as<MediaInfo>(data);
  // Given the record it already holds, the cell returns before touching the picture, so a reload
  // does not start the same load again.
  if (info == model_) return;
  model_ = info;
  imageView_->setImageWithURL(info ? info->pic_url().value_or("") : "",
                              ui::Image::named(MediaTileCell::kPlaceholder));
}
