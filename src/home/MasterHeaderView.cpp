/*
 * Creates the bar's subviews at fixed frames in setUp, then setData swaps in a section's name,
 * picture and link. setUp has to run first, since setData uses the subviews without checking them.
 * The buttons share one closure ending in clickMore, which reads the section stored by setData at
 * the moment of the tap.
 */
#include "src/home/MasterHeaderView.hpp"

#include "platform/ui/BezierPath.hpp"
#include "platform/ui/GraphicsContext.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/ReplyText.hpp"

void MasterHeaderView::setUp() {
  TWView::setUp();
  // shared_from_this needs an owning shared_ptr, so this wiring cannot move to the constructor.
  // The weak pointer keeps the buttons' closures from holding the view that holds the buttons.
  std::weak_ptr<MasterHeaderView> weak = std::static_pointer_cast<MasterHeaderView>(shared_from_this());
  auto more = [weak](ui::Control&) {
    if (auto self = weak.lock()) self->clickMore();
  };

  iv_header_ = std::make_shared<TWImageView>(ui::Rect{4, 4, 28, 28});
  addSubview(iv_header_);

  lb_header_ = std::make_shared<TWLabel>(ui::Rect{40, 4, 180, 28});
  lb_header_->setTextAlignment(ui::TextAlignment::Left);
  lb_header_->setFont(ui::Font::system(18));
  lb_header_->setTextColor(ui::Color::fromWhite(131.0 / 255));
  addSubview(lb_header_);

  // Clear, with the same frame as the name label and added after it, so it lies in front and takes
  // taps on the name. setData hides only the right button, so this one keeps answering when there
  // is no link.
  leftBT_ = std::make_shared<TWButton>(ui::Rect{40, 4, 180, 28});
  leftBT_->setBackgroundColor(ui::Color::clear());
  leftBT_->titleLabel()->setFont(ui::Font::system(12));
  leftBT_->setTitleColor(headercolor_);
  leftBT_->addTarget(ui::ControlEvent::TouchUpInside, more);
  addSubview(leftBT_);

  // The frame's width is read once here: 320 puts the button at x = 235, ending 5 short of the
  // right edge.
  bt_header_ = std::make_shared<TWButton>(ui::Rect{frame().width() - 85, 8, 80, 20});
  bt_header_->setBackgroundColor(ui::Color::clear());
  bt_header_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
  bt_header_->titleLabel()->setFont(ui::Font::system(13));
  bt_header_->setTitleColor(headercolor_);
  bt_header_->addTarget(ui::ControlEvent::TouchUpInside, more);
  addSubview(bt_header_);

  setBackgroundColor(ui::Color::white());
  layer().contents = ui::Image::named(kBarImage);
}

void MasterHeaderView::setData(const std::any& data) {
  const auto* section = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&data);
  // This form of any_cast gives null on a type mismatch instead of throwing. Sections are compared
  // by pointer, so one changed in place and set again is not redrawn.
  if (!section || !*section || *section == sectionInfo_) return;
  sectionInfo_ = *section;
  lb_header_->setText(sectionInfo_->sectionName().value_or(""));
  const auto& image = sectionInfo_->headerImage();
  iv_header_->setImage(image ? ui::Image::named(*image) : nullptr);
  const fnd::Json& more = sectionInfo_->morePath();
  bt_header_->setTitle(replyText(more, "name").value_or("") + "  >>");
  if (const auto& color = sectionInfo_->headerColor())
    bt_header_->setTitleColor(ui::Color::rgba(color->red, color->green, color->blue, color->alpha));
  // A link counts as present when its path is a JSON object, even one without a name, which then
  // shows as the two arrows alone.
  bt_header_->setHidden(!more.is_object());
}

void MasterHeaderView::clickMore() {
  // sectionInfo_ is null until setData has accepted a section, and an earlier tap passes that null
  // on.
  if (selectMoreBlock) selectMoreBlock(sectionInfo_);
}

void MasterHeaderView::draw(ui::GraphicsContext& context, const ui::Rect& rect) {
  // Spans only the height of the given rect. Its x of 18 is the middle of the picture, 4 + 28 / 2.
  ui::BezierPath line;
  line.moveTo({kLineX, rect.y()});
  line.lineTo({kLineX, rect.y() + rect.height()});
  context.setLineWidth(0.5);
  context.setStrokeColor(ui::Color::fromWhite(0.8));
  context.strokePath(line);
}
