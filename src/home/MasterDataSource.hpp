#pragma once

#include <memory>
#include <string>

#include "src/home/MasterContent.hpp"
#include "src/kit/TableDataSource.hpp"

// The home collection's data source: the page's sections, one cell per item chosen by the
// section's area code, and a title band over each titled section with a footer after it.
class MasterDataSource : public TableDataSource, public MasterContent {
 public:
  using TableDataSource::TableDataSource;

  int numberOfSectionsInCollectionView(ui::CollectionView&) override;
  int numberOfItemsInSection(ui::CollectionView&, int section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& path) override;
  std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElementOfKind(
      ui::CollectionView& collectionView, const std::string& kind, const ui::IndexPath& path) override;

  // The class name of the cell for an area code and the item shown (its layout's count a row
  // decides for the codes without a cell of their own).
  static std::string cellIdentifierFor(long areaCode, const std::shared_ptr<BPBaseDataModel>& item);
};
