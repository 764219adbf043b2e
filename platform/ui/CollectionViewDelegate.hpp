/*
 * Reports taps to a collection view's delegate and lets it answer the flow layout's questions
 * about measures. Each default reads a field of the layout passed in, so overriding one method
 * leaves the other measures to the layout.
 */
#pragma once

#include "platform/ui/CollectionViewFlowLayout.hpp"
#include "platform/ui/IndexPath.hpp"
#include "platform/ui/ScrollViewDelegate.hpp"

namespace ui {

class CollectionView;

// Selection, the flow layout's sizes per section and item (the layout's own values unless
// answered), and the scroll view's calls.
class CollectionViewDelegate : public virtual ScrollViewDelegate {
 public:
  // Called once the selection is updated, so the collection view already lists the item as
  // selected.
  virtual void didSelectItemAtIndexPath(CollectionView&, const IndexPath&) {}
  virtual void didDeselectItemAtIndexPath(CollectionView&, const IndexPath&) {}

  // Asked for every item at each layout computation, not just for those in view.
  virtual Size sizeForItemAtIndexPath(CollectionView&, CollectionViewFlowLayout& layout, const IndexPath&) {
    return layout.itemSize;
  }
  virtual EdgeInsets insetForSectionAtIndex(CollectionView&, CollectionViewFlowLayout& layout, int) {
    return layout.sectionInset;
  }
  virtual double minimumLineSpacingForSectionAtIndex(CollectionView&, CollectionViewFlowLayout& layout, int) {
    return layout.minimumLineSpacing;
  }
  virtual double minimumInteritemSpacingForSectionAtIndex(CollectionView&, CollectionViewFlowLayout& layout,
                                                          int) {
    return layout.minimumInteritemSpacing;
  }
  // Only the length along the scroll direction counts: {0, 40} in a vertical layout gives a header
  // 40 high over the full width.
  virtual Size referenceSizeForHeaderInSection(CollectionView&, CollectionViewFlowLayout& layout, int) {
    return layout.headerReferenceSize;
  }
  virtual Size referenceSizeForFooterInSection(CollectionView&, CollectionViewFlowLayout& layout, int) {
    return layout.footerReferenceSize;
  }
};

}  // namespace ui
