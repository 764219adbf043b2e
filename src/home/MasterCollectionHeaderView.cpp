/*
 * Builds the band's subviews once in setUp and refills them from the stored section on every
 * layout pass. configureCellWithData only stores the section and asks for layout; layoutSubviews
 * then writes texts, visibility and frames. namedMore decides both whether the link shows and
 * whether a tap reaches the handler, so the two stay in agreement.
 */
#include "src/home/MasterCollectionHeaderView.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"

void MasterCollectionHeaderView::setUp() {
  ui::CollectionReusableView::setUp();
  setBackgroundColor(ui::Color::white());
  preImgV_ = std::make_shared<ui::ImageView>();
  preImgV_->setBackgroundColor(ui::Color::rgba(0.89, 0.18, 0.16));
  titleLabel_ = std::make_shared<ui::Label>();
  titleLabel_->setFont(ui::Font::boldSystem(16));
  titleLabel_->setTextColor(ui::Color::fromWhite(0.2));
  moreLabel_ = std::make_shared<ui::Label>();
  moreLabel_->setFont(ui::Font::system(13));
  moreLabel_->setTextColor(ui::Color::gray());
  moreLabel_->setTextAlignment(ui::TextAlignment::Right);
  arrowImgV_ = std::make_shared<ui::ImageView>();
  arrowImgV_->setImage(ui::Image::named("arrow"));
  arrowImgV_->setContentMode(ui::ContentMode::Center);
  for (const ui::ViewRef& v :
       {ui::ViewRef(preImgV_), ui::ViewRef(titleLabel_), ui::ViewRef(moreLabel_), ui::ViewRef(arrowImgV_)})
    addSubview(v);
  // The closure lives in a recognizer added to this very view, so a strong capture would keep the
  // view alive through itself.
  std::weak_ptr<ui::View> weak = weak_from_this();
  addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) static_cast<MasterCollectionHeaderView&>(*self).didSelected();
  }));
}

std::shared_ptr<MediaMore> MasterCollectionHeaderView::namedMore() const {
  const auto& data = sectionModel_ ? sectionModel_->data() : nullptr;
  const auto& more = data ? data->more() : nullptr;
  // A missing or empty name counts as no link at all, which leaves callers a single pointer to
  // test.
  return more && more->name() && !more->name()->empty() ? more : nullptr;
}

void MasterCollectionHeaderView::configureCellWithData(const std::shared_ptr<DataModelSetup>& data) {
  // A record of another type casts to null, which empties the title and hides the link.
  auto section = std::dynamic_pointer_cast<MediaSectionItem>(data);
  if (section != sectionModel_) sectionModel_ = section;
  setNeedsLayout();
}

void MasterCollectionHeaderView::layoutSubviews() {
  ui::CollectionReusableView::layoutSubviews();
  const auto& data = sectionModel_ ? sectionModel_->data() : nullptr;
  const auto more = namedMore();
  titleLabel_->setText(data ? data->sectionName().value_or("") : "");
  arrowImgV_->setHidden(!more);
  moreLabel_->setHidden(!more);
  moreLabel_->setText(more ? more->name().value_or("") : "");
  const ui::Size size = bounds().size;
  // Centres the 16-high mark: in a band 36 high it starts at y = 10.
  preImgV_->setFrame({8, (size.height - 16) / 2, 3, 16});
  titleLabel_->setFrame({18, 0, size.width - 110, size.height});
  arrowImgV_->setFrame({size.width - 22, 0, 14, size.height});
  // At width 320 the title ends at 228, this label runs from 230 to 296 and the arrow starts at
  // 298, so none overlap.
  moreLabel_->setFrame({size.width - 90, 0, 66, size.height});
}

void MasterCollectionHeaderView::didSelected() {
  if (auto more = namedMore(); more && moreHandler_) moreHandler_(more);
}
