#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"
#include "src/model/MediaItem.hpp"

// Hears which item of the whole strip a page's slot was tapped for.
class MyDelegate {
 public:
  virtual ~MyDelegate() = default;
  virtual void mcellIsClick(unsigned index) = 0;
};

// One page of the recommendation strip: four item slots side by side, each a picture over its
// title. A slot without an item keeps its placeholder and ignores taps.
class ScrollCellView : public ui::View {
 public:
  static constexpr int kSlots = 4;
  static constexpr const char* kPlaceholder = "tujian.png";

  explicit ScrollCellView(const ui::Rect& frame = {}) : ui::View(frame) {}
  void setUp() override;
  void layoutSubviews() override;

  void fillWithObject(const std::vector<std::shared_ptr<MediaItem>>* list, unsigned index);
  // Slot n of 1..4.
  void whichSelect(int slot);

  std::weak_ptr<MyDelegate> delegate;
  unsigned mindex() const { return mindex_; }
  const std::vector<std::shared_ptr<MediaItem>>& mediaList() const { return mediaList_; }
  const std::shared_ptr<ui::ImageView>& imageView(int slot) const {
    return images_[static_cast<std::size_t>(slot)];
  }
  const std::shared_ptr<ui::Label>& labelName(int slot) const {
    return names_[static_cast<std::size_t>(slot)];
  }

 private:
  unsigned mindex_ = 0;
  std::vector<std::shared_ptr<MediaItem>> mediaList_;
  std::array<std::shared_ptr<ui::ImageView>, kSlots> images_;
  std::array<std::shared_ptr<ui::Label>, kSlots> names_;
};
