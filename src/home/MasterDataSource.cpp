/*
 * Turns the page or the single section into cells and supplementary views. For a cell, the area
 * code and the item pick an identifier, the dequeued cell takes its layout frame, and a second
 * switch on the same code fills it. The two switches must stay in step, since a cell whose class
 * fails the casts is returned unfilled. Titles and footers depend on the section record, which
 * exists only in page mode.
 */
#include "src/home/MasterDataSource.hpp"

#include "src/home/BPBaseCollectionViewCell.hpp"
#include "src/home/MasterCollectionHeaderView.hpp"
#include "src/home/MasterKVCollectionViewCell.hpp"
#include "src/home/MovieCarouselCell.hpp"
#include "src/home/UICollectionViewCommonSetup.hpp"
#include "src/kit/GuangGaoCell.hpp"
#include "src/live/LiveRecommandCell.hpp"
#include "src/live/ZEVOLiveCategoryCell.hpp"
#include "src/model/MediaCategoryItem.hpp"
#include "src/support/AreaItemAttribute.hpp"

namespace {

// Two item types carry a layout attribute. A null item, another type or a missing attribute gives
// 0, which cellIdentifierFor sends to its default, MediaCollection4Cell.
long itemsPerRow(const std::shared_ptr<BPBaseDataModel>& item) {
  std::shared_ptr<AreaItemAttribute> attribute;
  if (auto media = std::dynamic_pointer_cast<MediaItem>(item))
    attribute = media->itemAttribute();
  else if (auto category = std::dynamic_pointer_cast<MediaCategoryItem>(item))
    attribute = category->itemAttribute();
  return attribute ? attribute->numbersOfRow() : 0;
}

}  // namespace

std::string MasterDataSource::cellIdentifierFor(long areaCode, const std::shared_ptr<BPBaseDataModel>& item) {
  switch (areaCode) {
    case 1:
      return "MasterKVCollectionViewCell";
    case 34:
      return "MediaCollection8Cell";
    case 65:
      return "LiveRecommandCell";
    case 68:
      return "MediaCollection5Cell";
    case 73:
      return "TuiJianCollectionCell";
    case 74:
      return "GuangGaoCell";
    case 102:
      return "MasterMovieKVCell";
    case 124:
      return "ZEVOLiveCategoryCell";
    default:
      break;
  }
  // Reached only by codes without a case above: code 0 with a count of 3 gives
  // MediaCollection3Cell, while code 34 keeps its own cell whatever the item's count.
  switch (itemsPerRow(item)) {
    case 2:
      return "MediaCollection2Cell";
    case 3:
      return "MediaCollection3Cell";
    default:
      return "MediaCollection4Cell";
  }
}

int MasterDataSource::numberOfSectionsInCollectionView(ui::CollectionView&) {
  return numberOfSections();
}

int MasterDataSource::numberOfItemsInSection(ui::CollectionView&, int section) {
  return numberOfItems(section);
}

std::shared_ptr<ui::CollectionViewCell> MasterDataSource::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& path) {
  const auto data = sectionDataAt(path.section);
  // Missing data gives code 0, which has no case in either switch: the item's count picks the cell
  // and the default branch fills it.
  const long code = data ? data->areaCode() : 0;
  const auto item = itemAt(path.section, path.row);
  const std::string identifier = cellIdentifierFor(code, item);
  auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(identifier, path);
  if (!cell) return nullptr;
  // The carousels build their pages at the cell's size when they are filled: the cell takes its
  // place first.
  if (const auto& layout = collectionView.collectionViewLayout())
    if (auto place = layout->layoutAttributesForItemAtIndexPath(path)) cell->setFrame(place->frame);
  // Codes 1, 73, 74 and 102 show a whole section and are filled from its data; 65, 124 and the
  // default take the single item at the path.
  switch (code) {
    case 1:
      if (auto kv = std::dynamic_pointer_cast<MasterKVCollectionViewCell>(cell)) {
        kv->configureCellWithData(data);
        // Dequeued cells are reused, so the handler is set at each fill and not just once.
        kv->setItemHandler(mediaItemHandler());
      }
      return cell;
    case 65:
      // An item that is not a MediaItem arrives here as null, together with its row.
      if (auto live = std::dynamic_pointer_cast<LiveRecommandCell>(cell))
        live->configureCellWithData(std::dynamic_pointer_cast<MediaItem>(item), path.row);
      return cell;
    case 73:
      if (auto pick = std::dynamic_pointer_cast<TuiJianCollectionCell>(cell)) {
        pick->configureCellWithData(data);
        pick->itemHandler = mediaItemHandler();
      }
      return cell;
    case 74:
      if (auto advert = std::dynamic_pointer_cast<GuangGaoCell>(cell)) {
        advert->configureCellWithData(data);
        advert->itemHandler = mediaItemHandler();
      }
      return cell;
    case 102:
      // The carousel is tried first because it takes the handler along with the data. Another home
      // cell under this identifier gets the data alone.
      if (auto movie = std::dynamic_pointer_cast<MovieCarouselCell>(cell))
        movie->configureCellWithData(data, mediaItemHandler());
      else if (auto plain = std::dynamic_pointer_cast<BaseCollectionViewCell>(cell))
        plain->configureCellWithData(data);
      return cell;
    case 124:
      if (auto group = std::dynamic_pointer_cast<ZEVOLiveCategoryCell>(cell)) {
        group->configureCellWithData(item);
        group->setMoreClickHandler(moreHandler, mediaItemHandler());
      }
      return cell;
    default:
      if (auto home = std::dynamic_pointer_cast<BaseCollectionViewCell>(cell))
        home->configureCellWithData(item);
      return cell;
  }
}

std::shared_ptr<ui::CollectionReusableView> MasterDataSource::viewForSupplementaryElementOfKind(
    ui::CollectionView& collectionView, const std::string& kind, const ui::IndexPath& path) {
  // The view for places without a band or footer of their own. It captures by reference, so it
  // must not outlive this call.
  auto plain = [&] {
    return collectionView.dequeueReusableSupplementaryViewOfKind(
        kind, UICollectionViewCommonSetup::kPlainViewIdentifier, path);
  };
  const auto section = sectionAt(path.section);
  const long code = section && section->data() ? section->data()->areaCode() : 0;
  // Tested before the kind, so the answer covers header and footer alike. Single-section mode ends
  // here too, because sectionAt gives null without a page.
  if (!section || !section->sectionTitle() || code == 1 || code == 74) return plain();
  if (code == 102) return plain();
  if (kind == ui::CollectionView::kSectionHeader) {
    auto header = std::dynamic_pointer_cast<MasterCollectionHeaderView>(
        collectionView.dequeueReusableSupplementaryViewOfKind(kind, "MasterCollectionHeaderView", path));
    // A view of another class cannot show the section, so the plain view takes its place.
    if (!header) return plain();
    header->configureCellWithData(section);
    header->setMoreHandler(moreHandler);
    return header;
  }
  // Sections count from 0: of 5 sections, number 4 gets the bottom view and the others the footer
  // view. MasterDelegate makes the same test to choose between heights 60 and 10, so change both
  // together.
  const bool last = path.section + 1 == numberOfSections();
  return collectionView.dequeueReusableSupplementaryViewOfKind(
      kind, last ? "MasterCollectionBottomView" : "MasterCollectionFooterView", path);
}
