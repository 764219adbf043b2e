/*
 * Answers questions by section and row, asking the page first and turning to the single section
 * only when no page is alive. Both records are held weakly, so they are locked at the time of the
 * question and may be gone by the next one.
 */
#include "src/home/MasterContent.hpp"

std::shared_ptr<MediaSectionItem> MasterContent::sectionAt(int section) const {
  auto page = areaItem();
  // A negative index is refused before the cast, which would turn -1 into a huge unsigned number.
  if (!page || section < 0) return nullptr;
  return page->sectionItemAtIndex(static_cast<std::size_t>(section));
}

std::shared_ptr<MediaSectionItemData> MasterContent::sectionDataAt(int section) const {
  if (areaItem()) {
    auto s = sectionAt(section);
    return s ? s->data() : nullptr;
  }
  return sectionItemData();
}

long MasterContent::areaCodeAt(int section) const {
  auto data = sectionDataAt(section);
  return data ? data->areaCode() : 0;
}

std::shared_ptr<BPBaseDataModel> MasterContent::itemAt(int section, int row) const {
  if (section < 0 || row < 0) return nullptr;
  if (auto page = areaItem())
    return page->mediaItemAtIndexPath(static_cast<std::size_t>(section), static_cast<std::size_t>(row));
  auto data = sectionItemData();
  if (!data) return nullptr;
  return data->medialistAt(static_cast<std::size_t>(row));
}

int MasterContent::numberOfSections() const {
  if (auto page = areaItem()) return static_cast<int>(page->numberOfSections());
  // Without a page there is one section even when no section data is set; numberOfItems then gives
  // it 0 items.
  return 1;
}

int MasterContent::numberOfItems(int section) const {
  if (auto page = areaItem())
    return static_cast<int>(page->numberOfItemsInSection(static_cast<std::size_t>(section)));
  auto data = sectionItemData();
  return data ? static_cast<int>(data->medialistCount()) : 0;
}

std::function<void(const std::shared_ptr<MediaItem>&)> MasterContent::mediaItemHandler() const {
  // Copies itemHandler as it is now: a handler set later does not reach closures already given
  // out.
  return [handler = itemHandler](const std::shared_ptr<MediaItem>& item) {
    if (handler) handler(item);
  };
}
