#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/CollectionViewDataSource.hpp"
#include "platform/ui/TableViewDataSource.hpp"
#include "src/kit/AreaViewDelegate.hpp"

// A list's data source driven by a reuse identifier, a cell class and a block that fills a cell
// with its item. Items are one flat list, or with isMutulipSections one list per section (each
// entry of tableItems a std::vector<std::any>). It also answers the area rows' layout questions
// from the area code map.
class TableDataSource : public ui::TableViewDataSource,
                        public ui::CollectionViewDataSource,
                        public AreaViewDelegate {
 public:
  using CellClass = ui::ClassRegistry::CellFactory;
  using CellConfigureBlock =
      std::function<void(const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item)>;
  using SelectAreaViewCell = std::function<void(const std::shared_ptr<MediaInfo>& item)>;

  TableDataSource(std::string cellIdentifier, CellClass cellClass, CellConfigureBlock cellConfigureBlock);
  template <typename T>
  static CellClass cellClassOf() {
    return [](ui::TableViewCellStyle style, const std::string& id) { return ui::make<T>(style, id); };
  }
  static CellClass cellClassNamed(const std::string& name);

  // The item at the path; empty when the path lies outside the items.
  std::any itemAtIndexPath(const ui::IndexPath& path) const;

  int numberOfSectionsInTableView(ui::TableView&) override;
  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;

  int numberOfSectionsInCollectionView(ui::CollectionView&) override { return 1; }
  int numberOfItemsInSection(ui::CollectionView&, int) override {
    return static_cast<int>(tableItems.size());
  }
  // Serving a collection view is a subclass's business: the base builds no collection cells.
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView&,
                                                                 const ui::IndexPath&) override {
    return nullptr;
  }

  long areaViewStyle(const MediaSectionInfo& section) override;
  ui::Size areaViewCellSize(const MediaSectionInfo& section) override;
  void didSelectAreaViewCell(const std::shared_ptr<MediaInfo>& item) override;
  std::string areaViewCellName(const MediaSectionInfo& section) override;
  std::size_t areaViewCellsNumber(const MediaSectionInfo& section) override;
  std::shared_ptr<MediaInfo> itemofIndex(std::size_t index, const MediaSectionInfo& section) override;
  float areaViewHeight(const MediaSectionInfo& section) override;
  std::string areaViewSubCellName(const MediaSectionInfo& section) override;
  ui::Size areaViewCellPaddingSize(const MediaSectionInfo& section) override;

  bool isMutulipSections = false;
  std::string cellIdentifier;
  CellConfigureBlock cellConfigureBlock;
  CellClass cellClass;
  std::vector<std::any> tableItems;
  SelectAreaViewCell selectAreaViewCell;

  // The items of one section (or the whole flat list); null when there is no such section.
  static const std::vector<std::any>* itemsOfSection(const std::vector<std::any>& items, bool sectioned,
                                                     int section);
};
