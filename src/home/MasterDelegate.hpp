#pragma once

#include "src/home/MasterContent.hpp"
#include "src/kit/TableDelegate.hpp"

// The home collection's delegate: sizes, spacing, insets, header and footer sizes by the
// section's area code, and taps.
class MasterDelegate : public TableDelegate, public MasterContent {
 public:
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& path) override;

  ui::Size sizeForItemAtIndexPath(ui::CollectionView& collectionView, ui::CollectionViewFlowLayout& layout,
                                  const ui::IndexPath& path) override;
  ui::EdgeInsets insetForSectionAtIndex(ui::CollectionView&, ui::CollectionViewFlowLayout&,
                                        int section) override;
  double minimumLineSpacingForSectionAtIndex(ui::CollectionView&, ui::CollectionViewFlowLayout&,
                                             int) override;
  double minimumInteritemSpacingForSectionAtIndex(ui::CollectionView&, ui::CollectionViewFlowLayout&,
                                                  int section) override;
  ui::Size referenceSizeForHeaderInSection(ui::CollectionView&, ui::CollectionViewFlowLayout&,
                                           int section) override;
  ui::Size referenceSizeForFooterInSection(ui::CollectionView&, ui::CollectionViewFlowLayout&,
                                           int section) override;

  // The size of a content object for the key window's width W and the collection's width w.
  static ui::Size itemSize(const std::shared_ptr<BPBaseDataModel>& item, double W, double w);
  // The key window's width.
  static double windowWidth();
};
