/*
 * Builds a category block and hands its section link down to the "more" link and the child blocks
 * before each is set up. The area code found through that link then selects the category's layout,
 * so the link has to be in place before setupWithDictionary runs.
 */
#include "src/model/MediaCategoryItem.hpp"

#include "src/model/MediaChildItem.hpp"
#include "src/model/MediaMore.hpp"
#include "src/model/MediaSectionItemData.hpp"
#include "src/support/AreaItemAttribute.hpp"

// No section is linked yet when setup runs here, so the layout is made for area code 0.
std::shared_ptr<MediaCategoryItem> MediaCategoryItem::initWithDictionary(const fnd::Json& dictionary) {
  auto category = std::make_shared<MediaCategoryItem>();
  category->setupWithDictionary(dictionary);
  return category;
}

void MediaCategoryItem::setupWithDictionary(const fnd::Json& given) {
  BPBaseDataModel::setupWithDictionary(given);
  if (!record::isDictionary(given)) return;
  const fnd::Json& d = dictionaryValue();
  categoryname_ = record::string(d, "categoryname");
  const fnd::Json& more = record::at(d, "more");
  if (record::isDictionary(more)) {
    more_ = std::make_shared<MediaMore>();
    more_->setSectionItemInfo(sectionItemInfo_);
    setupMember(*more_, more);
  }
  const fnd::Json& children = record::at(d, "children");
  if (record::isArray(children)) {
    std::vector<std::shared_ptr<MediaChildItem>> made;
    made.reserve(children.size());
    for (const auto& element : children) {
      auto child = std::make_shared<MediaChildItem>();
      // Linked before setup because the child reads the section's area code while building its
      // items; linked afterwards, those items would get the layout of code 0.
      child->setSectionItemInfo(sectionItemInfo_);
      setupMember(*child, element);
      made.push_back(std::move(child));
    }
    // Swapped in only when "children" is an array; otherwise the earlier blocks stay.
    children_ = std::move(made);
  }
  auto section = sectionItemInfo_.lock();
  itemAttribute_ = std::make_shared<AreaItemAttribute>(section ? section->areaCode() : 0, false);
}
