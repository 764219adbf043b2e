#pragma once

#include <functional>
#include <memory>

#include "src/model/BPBaseDataModel.hpp"
#include "src/model/MediaAreaItem.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/MediaMore.hpp"
#include "src/model/MediaSectionItemData.hpp"

// What the home collection's data source and delegate show: a whole page (page mode), or
// without one the items of one section (single-section mode). Neither record is owned.
class MasterContent {
 public:
  // The tapped content object (in practice an item) and a "more" link.
  using ItemHandler = std::function<void(const std::shared_ptr<DataModelSetup>&)>;
  using MoreHandler = std::function<void(const std::shared_ptr<MediaMore>&)>;

  std::shared_ptr<MediaAreaItem> areaItem() const { return areaItem_.lock(); }
  void setAreaItem(const std::shared_ptr<MediaAreaItem>& item) { areaItem_ = item; }
  std::shared_ptr<MediaSectionItemData> sectionItemData() const { return sectionItemData_.lock(); }
  void setSectionItemData(const std::shared_ptr<MediaSectionItemData>& data) { sectionItemData_ = data; }

  ItemHandler itemHandler;
  MoreHandler moreHandler;

  // The section record of a page (none in single-section mode or past the sections).
  std::shared_ptr<MediaSectionItem> sectionAt(int section) const;
  // The section's content: the page's section data, or the single section.
  std::shared_ptr<MediaSectionItemData> sectionDataAt(int section) const;
  long areaCodeAt(int section) const;
  // The content object at a place: for area code 68 a child block, else an element of the
  // section's list.
  std::shared_ptr<BPBaseDataModel> itemAt(int section, int row) const;
  int numberOfSections() const;
  int numberOfItems(int section) const;
  // The item handler for the cells that hand on an item of their own.
  std::function<void(const std::shared_ptr<MediaItem>&)> mediaItemHandler() const;

 private:
  std::weak_ptr<MediaAreaItem> areaItem_;
  std::weak_ptr<MediaSectionItemData> sectionItemData_;
};
