/*
 * Measures the home collection and passes on its taps. Item sizes go through itemSize, which picks
 * a rule by the item's type; insets, spacing, headers and footers depend on the page or section
 * data and its area code. This object keeps its own references to the content, so it must be given
 * the same page or section as the data source, or sizes and taps would refer to other items than
 * the cells show.
 */
#include "src/home/MasterDelegate.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
#include "src/home/MediaCollectionCells.hpp"
#include "src/model/MediaCategoryItem.hpp"
#include "src/model/MediaChildItem.hpp"
#include "src/support/AreaItemAttribute.hpp"

double MasterDelegate::windowWidth() {
  auto window = ui::Application::shared().keyWindow();
  return window ? window->bounds().size.width : ui::Screen::bounds().size.width;
}

ui::Size MasterDelegate::itemSize(const std::shared_ptr<BPBaseDataModel>& item, double W, double w) {
  // A child block is measured as its first entry, by calling itself again; an empty block has no
  // size.
  if (auto child = std::dynamic_pointer_cast<MediaChildItem>(item))
    return child->data().empty() ? ui::Size{} : itemSize(child->data().front(), W, w);
  if (auto category = std::dynamic_pointer_cast<MediaCategoryItem>(item)) {
    // Starts at 36, adds the picture's height plus 30 for the first child and 30 for each further
    // one. With w = 1032 and three children: 36 + (454 + 30) + 30 + 30 = 580. The product with w
    // comes first, since 454 / 1020 alone would be an integer division giving 0.
    double height = 36;
    for (std::size_t i = 0; i < category->children().size(); ++i)
      height += i == 0 ? (w - 12) * 454 / 1020 + 30 : 30;
    return {w - 12, height};
  }
  auto media = std::dynamic_pointer_cast<MediaItem>(item);
  if (!media || !media->itemAttribute()) return {};
  // Measured against the window's width W, whereas the category above uses the collection's own
  // width w.
  const AreaItemSize size = media->itemAttribute()->fixedItemSizeWithWidth(static_cast<float>(W));
  // A code without a design size gives no height: such a tile takes no room at all.
  if (size.height <= 0) return {};
  return {size.width, size.height};
}

ui::Size MasterDelegate::sizeForItemAtIndexPath(ui::CollectionView& collectionView,
                                                ui::CollectionViewFlowLayout&, const ui::IndexPath& path) {
  const double W = windowWidth();
  // Decided before itemSize because the cell for code 73 shows the whole section, so no single
  // item can give its size.
  if (areaItem() && areaCodeAt(path.section) == 73) return {W, 100};
  return itemSize(itemAt(path.section, path.row), W, collectionView.frame().size.width);
}

ui::EdgeInsets MasterDelegate::insetForSectionAtIndex(ui::CollectionView&, ui::CollectionViewFlowLayout&,
                                                      int section) {
  // Margins come from a section record, which exists only with a page; without one, 6 is left at
  // each side.
  if (!areaItem()) return {0, 6, 0, 6};
  auto s = sectionAt(section);
  if (!s) return {};
  const MediaSectionInsets m = s->margin();
  return {m.top, m.left, m.bottom, m.right};
}

double MasterDelegate::minimumLineSpacingForSectionAtIndex(ui::CollectionView&, ui::CollectionViewFlowLayout&,
                                                           int) {
  // Looks at the single-section data and not at the page, which is why the section index is
  // unused.
  auto single = sectionItemData();
  return single && single->areaCode() == 34 ? 2.0 : 6.0;
}

double MasterDelegate::minimumInteritemSpacingForSectionAtIndex(ui::CollectionView&,
                                                                ui::CollectionViewFlowLayout&, int section) {
  return areaCodeAt(section) == 65 ? 0 : 6.0;
}

ui::Size MasterDelegate::referenceSizeForHeaderInSection(ui::CollectionView&, ui::CollectionViewFlowLayout&,
                                                         int section) {
  if (!areaItem()) return {0, 6};
  // Comes before the title test, so a section with code 1 has no header even when it is titled.
  if (areaCodeAt(section) == 1) return {};
  auto s = sectionAt(section);
  if (s && s->sectionTitle()) return {windowWidth(), 36};
  return {0, 6};
}

ui::Size MasterDelegate::referenceSizeForFooterInSection(ui::CollectionView&, ui::CollectionViewFlowLayout&,
                                                         int section) {
  if (!areaItem()) return {0, 6};
  // These codes have no footer, not even as the last section.
  switch (areaCodeAt(section)) {
    case 1:
    case 73:
    case 74:
    case 102:
      return {};
    default:
      break;
  }
  // With 5 sections, number 4 gets 60 and the earlier ones 10.
  return {windowWidth(), section + 1 == numberOfSections() ? 60.0 : 10.0};
}

void MasterDelegate::didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& path) {
  std::shared_ptr<DataModelSetup> item = itemAt(path.section, path.row);
  if (auto child = std::dynamic_pointer_cast<MediaChildItem>(item)) {
    // The child does not keep its section alive. If the section is gone or has another code, the
    // child itself is handed on.
    auto owner = child->sectionItemInfo().lock();
    if (owner && owner->areaCode() == 68) {
      auto cell =
          std::dynamic_pointer_cast<MediaCollection5Cell>(collectionView.cellForItemAtIndexPath(path));
      // The programme the cell shows; one out of view shows what it would show.
      item = cell ? cell->currentMediaInfo() : child->validLiveMediaItem();
    }
  }
  // itemAt gives null for a place without content, and that null is passed on, so the handler must
  // accept it.
  if (itemHandler) itemHandler(item);
}
