/*
 * Builds a section title bar and passes on taps on its "more" area. init makes the label and
 * button, setSectionInfo fills the title, and clickMore hands the current section's link to
 * moreBlock.
 */
#include "src/kit/SectionHeaderView.hpp"

#include "platform/ui/Control.hpp"
#include "platform/ui/Image.hpp"
#include "src/model/MediaSectionInfo.hpp"

std::shared_ptr<SectionHeaderView> SectionHeaderView::init() {
  auto view = ui::make<SectionHeaderView>(ui::Rect{0, 0, 320, 45});
  view->layer().contents = ui::Image::named("sectionBg.png");
  view->setBackgroundColor(ui::Color::clear());

  view->lblTitle = ui::make<ui::Label>(ui::Rect{35, 5.5, 200, 20});
  view->lblTitle->setTextAlignment(ui::TextAlignment::Left);
  view->lblTitle->setFont(ui::Font::system(13));
  view->lblTitle->setBackgroundColor(ui::Color::clear());
  view->addSubview(view->lblTitle);

  view->btnMore = ui::make<ui::Button>();
  // The view owns the button, so a strong handle in its target would keep both alive forever.
  std::weak_ptr<SectionHeaderView> weak = view;
  view->btnMore->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->clickMore();
  });
  view->addSubview(view->btnMore);

  auto& layer = view->layer();
  layer.shadowOpacity = 1.0;
  layer.shadowOffset = {0, 2};
  layer.shadowColor = ui::Color::black();
  layer.shadowRadius = 1.0;
  layer.cornerRadius = 0;
  layer.shouldRasterize = true;
  return view;
}

void SectionHeaderView::setSectionInfo(std::shared_ptr<MediaSectionInfo> info) {
  sectionInfo_ = std::move(info);
  // A null section clears the title; a view made without init has no label to fill.
  if (lblTitle) lblTitle->setText(sectionInfo_ ? sectionInfo_->sectionName().value_or("") : "");
}

void SectionHeaderView::layoutSubviews() {
  // Keeps the tap area at the right edge: a width of 320 puts it at x 220.
  if (btnMore) btnMore->setFrame({bounds().size.width - 100, 0, 100, 45});
}

void SectionHeaderView::clickMore() {
  // The link is read at tap time, and without a section an empty Json is passed.
  if (moreBlock) moreBlock(sectionInfo_ ? sectionInfo_->morePath() : fnd::Json());
}
