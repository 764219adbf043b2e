/*
 * Shows one page of four items out of a longer list and reports taps by the item's index in that
 * list. setUp builds the four slots once; fillWithObject keeps the page number and a copy of the
 * list, then fills the slots from them. whichSelect uses the same two values to turn a slot back
 * into a list index.
 */
#include "src/kit/ScrollCellView.hpp"

#include <algorithm>

#include "platform/ui/Image.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"

namespace {
constexpr double kGap = 6;
constexpr double kNameHeight = 20;
}  // namespace

void ScrollCellView::setUp() {
  // The recognizers are owned by the pictures, which this view owns, so a strong handle would be a
  // cycle.
  std::weak_ptr<ui::View> weak = weak_from_this();
  for (int k = 0; k < kSlots; ++k) {
    auto image = std::make_shared<ui::ImageView>();
    image->setImage(ui::Image::named(kPlaceholder));
    image->setContentMode(ui::ContentMode::ScaleAspectFill);
    image->setClipsToBounds(true);
    image->setUserInteractionEnabled(true);
    image->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weak, k](ui::GestureRecognizer& g) {
          auto self = std::static_pointer_cast<ScrollCellView>(weak.lock());
          // Slots are numbered from 1 for whichSelect, while k counts from 0.
          if (self && g.state() == ui::GestureState::Ended) self->whichSelect(k + 1);
        }));
    auto name = std::make_shared<ui::Label>();
    name->setFont(ui::Font::system(12));
    name->setTextAlignment(ui::TextAlignment::Center);
    name->setTextColor(ui::Color::darkGray());
    addSubview(image);
    addSubview(name);
    images_[static_cast<std::size_t>(k)] = image;
    names_[static_cast<std::size_t>(k)] = name;
  }
  layoutSubviews();
}

void ScrollCellView::layoutSubviews() {
  const ui::Rect b = bounds();
  // Five gaps surround four slots: a width of 320 gives (320 - 30) / 4 = 72.5, and the second slot
  // starts at 6 + 78.5 = 84.5.
  const double slot = (b.width() - kGap * (kSlots + 1)) / kSlots;
  for (int k = 0; k < kSlots; ++k) {
    const double x = kGap + k * (slot + kGap);
    // A height of 100 leaves 68 for the picture; the clamp stops a very low view from giving a
    // negative height.
    const double pictureHeight = std::max(0.0, b.height() - 2 * kGap - kNameHeight);
    images_[static_cast<std::size_t>(k)]->setFrame({x, kGap, slot, pictureHeight});
    names_[static_cast<std::size_t>(k)]->setFrame({x, kGap + pictureHeight, slot, kNameHeight});
  }
}

void ScrollCellView::fillWithObject(const std::vector<std::shared_ptr<MediaItem>>* list, unsigned index) {
  mindex_ = index;
  // A null list changes the page number but keeps the list from before.
  if (!list) return;
  mediaList_ = *list;
  // Page 2 covers items 8 to 11.
  const std::size_t first = static_cast<std::size_t>(index) * kSlots;
  for (std::size_t i = first; i < mediaList_.size() && i < first + kSlots; ++i) {
    const auto& item = mediaList_[i];
    const std::size_t k = i - first;
    // A null item still uses up its slot, so later items keep their places.
    if (!item) continue;
    names_[k]->setText(item->title().value_or(""));
    images_[k]->setImageWithURL(item->cover().value_or(""), ui::Image::named(kPlaceholder));
  }
}

void ScrollCellView::whichSelect(int slot) {
  // Page 1, slot 3 gives 4 + 2 = 6. A slot below 1 would wrap around here, and the next line
  // rejects it before the index is used.
  const std::size_t index = static_cast<std::size_t>(mindex_) * kSlots + static_cast<std::size_t>(slot - 1);
  if (slot < 1 || index >= mediaList_.size()) return;
  if (auto d = delegate.lock()) d->mcellIsClick(static_cast<unsigned>(index));
}
