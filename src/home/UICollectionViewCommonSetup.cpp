/*
 * Prepares a collection view for the home-style pages in one call: first its resizing, bouncing,
 * colour and spacing, then the classes it may create. Pages ask for cells and section views by the
 * identifiers registered here, so this must run before the collection first needs one, and the
 * strings must match those the pages use.
 */
#include "src/home/UICollectionViewCommonSetup.hpp"

#include "src/home/MasterCollectionHeaderView.hpp"
#include "src/home/MasterKVCollectionViewCell.hpp"
#include "src/home/MediaCollectionCells.hpp"
#include "src/kit/GuangGaoCell.hpp"
#include "src/live/LiveRecommandCell.hpp"
#include "src/live/ZEVOLiveCategoryCell.hpp"

void UICollectionViewCommonSetup::setupForBaseStyle(ui::CollectionView& c) {
  c.setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  c.alwaysBounceHorizontal = false;
  c.setBackgroundColor(ui::Color::fromWhite(kBackgroundWhite));
  // Vertical dragging bounces even when the content is shorter than the view, while sideways
  // dragging does not.
  c.alwaysBounceVertical = true;
  // A collection without a layout keeps going and simply gets no spacing. Both values are
  // minimums, so a layout may spread items further.
  if (const auto& layout = c.collectionViewLayout()) {
    layout->minimumInteritemSpacing = 0;
    layout->minimumLineSpacing = 6.0;
  }
  c.scrollsToTop = true;

  c.registerClass<TuiJianCollectionCell>("TuiJianCollectionCell");
  c.registerClass<MasterCollectionViewCell>("MasterCollectionViewCell");
  c.registerClass<MasterKVCollectionViewCell>("MasterKVCollectionViewCell");
  c.registerClass<GuangGaoCell>("GuangGaoCell");
  c.registerClass<MediaCollection2Cell>("MediaCollection2Cell");
  c.registerClass<MediaCollection3Cell>("MediaCollection3Cell");
  c.registerClass<MediaCollection4Cell>("MediaCollection4Cell");
  c.registerClass<MediaCollection5Cell>("MediaCollection5Cell");
  c.registerClass<MediaCollection8Cell>("MediaCollection8Cell");
  c.registerSupplementaryClass<MasterCollectionHeaderView>(ui::CollectionView::kSectionHeader,
                                                           "MasterCollectionHeaderView");
  c.registerSupplementaryClass<MasterCollectionFooterView>(ui::CollectionView::kSectionFooter,
                                                           "MasterCollectionFooterView");
  // The bottom view shares the footer kind with the ordinary footer; only the identifier tells the
  // two apart.
  c.registerSupplementaryClass<MasterCollectionBottomView>(ui::CollectionView::kSectionFooter,
                                                           "MasterCollectionBottomView");
  c.registerClass<MasterCollectionViewCategoryCell>("MasterCollectionViewCategoryCell");
  // Registrations are kept by kind and identifier together, so the empty view can use one name for
  // headers and footers.
  for (const char* kind : {ui::CollectionView::kSectionHeader, ui::CollectionView::kSectionFooter})
    c.registerSupplementaryClass<ui::CollectionReusableView>(kind, kPlainViewIdentifier);
  // The film carousel comes from the class registry under its name.
  c.registerClassNamed("MasterMovieKVCell", "MasterMovieKVCell");
  c.registerClass<ZEVOLiveCategoryCell>("ZEVOLiveCategoryCell");
  c.registerClass<LiveRecommandCell>("LiveRecommandCell");
}
