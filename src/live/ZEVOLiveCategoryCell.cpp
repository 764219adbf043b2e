/*
 * Shows a group of live channels under a header, reusing its entry views from one group to the
 * next. The cell's configureCellWithData matches the number of entries to the children and hands
 * each its child; the entry then picks the live item to show. A tap on an entry passes that item
 * to itemHandler, a tap on the header passes the group's link to moreHandler_. setMoreClickHandler
 * gives the handler to existing entries and layoutSubviews to those made later, so handlers may be
 * set before or after the group.
 */
#include "src/live/ZEVOLiveCategoryCell.hpp"

#include "platform/ui/Image.hpp"

// ---- one channel entry

void MediaCategoryItemView::configureCellWithData(const std::shared_ptr<MediaChildItem>& data, int index) {
  // Pointers are compared, so a record changed in place is not redrawn; a new object is needed for
  // that.
  if (data == item_) return;
  item_ = data;
  index_ = index;
  // Only entry 0 has a picture. Whether imgV_ exists also decides the layout, so it is dropped
  // when the view takes another index.
  if (index_ == 0) {
    if (!imgV_) {
      imgV_ = std::make_shared<ui::ImageView>();
      imgV_->setContentMode(ui::ContentMode::ScaleAspectFill);
      imgV_->setClipsToBounds(true);
      addSubview(imgV_);
    }
  } else if (imgV_) {
    imgV_->removeFromSuperview();
    imgV_.reset();
  }
  if (!titleLabel_) {
    titleLabel_ = std::make_shared<ui::Label>();
    titleLabel_->setFont(ui::Font::system(14));
    // The button is added later and covers the whole entry; the raised position keeps the title
    // drawn above it.
    titleLabel_->layer().zPosition = 100;
    addSubview(titleLabel_);
  }
  if (!coverBtn_) {
    coverBtn_ = std::make_shared<ui::Button>();
    // The entry owns the button and the button its action, so a strong pointer here would keep the
    // entry alive for ever.
    std::weak_ptr<MediaCategoryItemView> weak =
        std::static_pointer_cast<MediaCategoryItemView>(shared_from_this());
    coverBtn_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->coverBtnDidClick();
    });
    addSubview(coverBtn_);
  }
  if (!sepLine_) {
    sepLine_ = ui::make<BPLine>();
    addSubview(sepLine_);
  }
  // The live item is chosen now, not at the tap, so a tap opens the item whose title is on screen.
  curItem_ = item_ ? item_->validLiveMediaItem() : nullptr;
  if (imgV_)
    imgV_->setImageWithURL(curItem_ ? curItem_->cover().value_or("") : "", ui::Image::named(kPlaceholder));
  titleLabel_->setText(curItem_ ? curItem_->liveCategoryTitleDescription() : "");
  titleLabel_->setTextColor(curItem_ && curItem_->liveType() == 0 ? ui::Color::red() : ui::Color::black());
  setNeedsLayout();
}

void MediaCategoryItemView::configureCellWithData(const std::shared_ptr<DataModelSetup>& data) {
  // A record of another type casts to null, which blanks an entry that was showing a child.
  configureCellWithData(std::dynamic_pointer_cast<MediaChildItem>(data), 0);
}

void MediaCategoryItemView::layoutSubviews() {
  ui::View::layoutSubviews();
  const ui::Size size = bounds().size;
  double y = 0;
  if (imgV_) {
    // At 320 wide the picture is 320 * 454 / 1020 - 2, about 140.4 high, and ends near 141.4. The
    // title takes the rest of the entry.
    imgV_->setFrame({1, 1, size.width - 2, size.width * 454 / 1020 - 2});
    y = imgV_->frame().maxY();
  }
  if (titleLabel_) titleLabel_->setFrame({16, y, size.width - 32, size.height - y});
  if (coverBtn_) coverBtn_->setFrame(bounds());
  if (sepLine_) sepLine_->setFrame({0, size.height - 1, size.width, 1});
}

void MediaCategoryItemView::coverBtnDidClick() {
  // The item may be null when the child has no valid live item, so handlers have to accept that.
  if (itemHandler) itemHandler(curItem_);
}

// ---- the group

void ZEVOLiveCategoryCell::setUp() {
  BPBaseCollectionViewCell::setUp();
  setBackgroundColor(ui::Color::white());
  sectionTitleLabel_ = std::make_shared<ui::Label>();
  sectionTitleLabel_->setFont(ui::Font::system(16));
  arrowImgV_ = std::make_shared<ui::ImageView>();
  arrowImgV_->setImage(ui::Image::named("arrow"));
  arrowImgV_->setContentMode(ui::ContentMode::Right);
  sectionCoverBtn_ = std::make_shared<ui::Button>();
  std::weak_ptr<ZEVOLiveCategoryCell> weak =
      std::static_pointer_cast<ZEVOLiveCategoryCell>(shared_from_this());
  sectionCoverBtn_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->sectionCoverButtonClicked();
  });
  // The button goes in last, so it lies over the title and arrow and takes taps across the whole
  // header.
  for (const ui::ViewRef& v :
       {ui::ViewRef(sectionTitleLabel_), ui::ViewRef(arrowImgV_), ui::ViewRef(sectionCoverBtn_)})
    contentView()->addSubview(v);
}

void ZEVOLiveCategoryCell::configureCellWithData(const std::shared_ptr<DataModelSetup>& data) {
  auto group = std::dynamic_pointer_cast<MediaCategoryItem>(data);
  if (group == cateItem_) return;
  cateItem_ = group;
  const std::size_t count = group ? group->children().size() : 0;
  // Surplus entries must leave the view tree too; dropping them from the list alone would leave
  // them on screen.
  while (childViews_.size() > count) {
    childViews_.back()->removeFromSuperview();
    childViews_.pop_back();
  }
  for (std::size_t d = 0; d < count; ++d) {
    // d rises by one and each pass fills a gap, so the list is never more than one entry short
    // here.
    if (d == childViews_.size()) {
      auto entry = ui::make<MediaCategoryItemView>(static_cast<int>(d));
      contentView()->addSubview(entry);
      childViews_.push_back(entry);
    }
    childViews_[d]->configureCellWithData(group->children()[d], static_cast<int>(d));
  }
  const auto& more = group ? group->more() : nullptr;
  sectionTitleLabel_->setText(more ? more->title().value_or("") : "");
  // Without click parameters the header keeps its title but loses its arrow and its tap area.
  const bool arrow = more && more->clickParam() && !more->clickParam()->empty();
  arrowImgV_->setHidden(!arrow);
  sectionCoverBtn_->setHidden(!arrow);
  setNeedsLayout();
}

void ZEVOLiveCategoryCell::layoutSubviews() {
  BPBaseCollectionViewCell::layoutSubviews();
  const double w = contentView()->bounds().size.width;
  double y = kHeaderHeight;
  for (std::size_t i = 0; i < childViews_.size(); ++i) {
    // The first entry is taller by its picture. At 320 wide it starts at 36 and is about 172.4
    // high, so the second starts near 208.4.
    const double h = i == 0 ? w * 454 / 1020 + kEntryHeight : kEntryHeight;
    childViews_[i]->setFrame({0, y, w, h});
    childViews_[i]->itemHandler = itemHandler_;
    y += h;
  }
  sectionTitleLabel_->setFrame({10, 0, w - 50, kHeaderHeight});
  arrowImgV_->setFrame({w - 35, 0, 30, kHeaderHeight});
  sectionCoverBtn_->setFrame({0, 0, w, kHeaderHeight});
}

void ZEVOLiveCategoryCell::setMoreClickHandler(LiveMoreHandler moreHandler, LiveItemHandler itemHandler) {
  moreHandler_ = std::move(moreHandler);
  itemHandler_ = std::move(itemHandler);
  for (const auto& entry : childViews_) entry->itemHandler = itemHandler_;
}

void ZEVOLiveCategoryCell::sectionCoverButtonClicked() {
  // The handler gets null when there is no group or the group has no link.
  if (moreHandler_) moreHandler_(cateItem_ ? cateItem_->more() : nullptr);
}
