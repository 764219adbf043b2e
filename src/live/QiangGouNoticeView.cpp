/*
 * Lays out a picture above two lines of text for a notice. configureCellWithData stores the notice
 * and clock offset and asks for a layout pass; layoutSubviews then picks the item valid at that
 * moment, so the choice can change from one pass to the next. Without a notice or a valid item,
 * the waiting picture and text stand in.
 */
#include "src/live/QiangGouNoticeView.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/live/LiveActivityNotice.hpp"
#include "src/live/LiveActivityNoticeItem.hpp"

std::shared_ptr<QiangGouNoticeView> QiangGouNoticeView::defaultNoticeView() {
  return ui::make<QiangGouNoticeView>(ui::Rect{0, 0, 320, kHeight});
}

void QiangGouNoticeView::setUp() {
  ui::View::setUp();
  setBackgroundColor(ui::Color::white());
  thumbImgV_ = std::make_shared<ui::ImageView>();
  thumbImgV_->setContentMode(ui::ContentMode::ScaleAspectFit);
  thumbImgV_->setClipsToBounds(true);
  descTextLabel_ = std::make_shared<ui::Label>();
  descTextLabel_->setFont(ui::Font::system(14));
  descTextLabel_->setTextColor(ui::Color::darkGray());
  descTextLabel_->setTextAlignment(ui::TextAlignment::Center);
  descTextLabel_->setNumberOfLines(2);
  addSubview(thumbImgV_);
  addSubview(descTextLabel_);
}

void QiangGouNoticeView::configureCellWithData(std::shared_ptr<LiveActivityNotice> notice, double timeOffset) {
  notice_ = std::move(notice);
  timeOffset_ = timeOffset;
  // Nothing is drawn here: a notice set twice before the next pass shows only the later one.
  setNeedsLayout();
}

void QiangGouNoticeView::layoutSubviews() {
  ui::View::layoutSubviews();
  const ui::Rect b = bounds();
  thumbImgV_->setFrame({12, 12, b.width() - 24, b.height() - 64});
  descTextLabel_->setFrame({12, b.height() - 48, b.width() - 24, 40});
  auto item = notice_ ? notice_->validNoticeItemWithTimeOffset(timeOffset_) : nullptr;
  if (item) {
    // Only a changed picture is loaded again: layout passes come often.
    if (thumbImgV_->imageURL() != item->cover().value_or(""))
      thumbImgV_->setImageWithURL(item->cover().value_or(""), ui::Image::named(kPlaceholderImage));
    descTextLabel_->setText(item->descriptionText().value_or(""));
  } else {
    // A load still running is cancelled first, so that it cannot land on the waiting picture.
    thumbImgV_->cancelImageLoad();
    thumbImgV_->setImage(ui::Image::named(kWaitingImage));
    descTextLabel_->setText(kWaitingText);
  }
}
