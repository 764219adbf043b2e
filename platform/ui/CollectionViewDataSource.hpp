#pragma once

#include <memory>
#include <string>

#include "platform/ui/CollectionReusableView.hpp"
#include "platform/ui/CollectionViewCell.hpp"
#include "platform/ui/IndexPath.hpp"

namespace ui {

class CollectionView;

// What a collection view shows: sections of items, a cell per item in view, and the views
// of section headers and footers (kind CollectionView::kSectionHeader or kSectionFooter).
class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual int numberOfSectionsInCollectionView(CollectionView&) { return 1; }
  virtual int numberOfItemsInSection(CollectionView&, int section) = 0;
  // An item without a cell (null) shows an empty one.
  virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView&, const IndexPath&) = 0;
  virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
      CollectionView&, const std::string& /*kind*/, const IndexPath&) {
    return nullptr;
  }
};

}  // namespace ui
