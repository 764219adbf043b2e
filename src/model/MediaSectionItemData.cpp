/*
 * Builds the content of one section from its dictionary and presents its separate lists as one
 * sequence. Setup reads the area code, then makes a record for each list element, gives it a weak
 * pointer to the section and only then lets it read its element. The three medialist functions
 * walk the same lists in the same order, so a change to one has to be made in the others too.
 */
#include "src/model/MediaSectionItemData.hpp"

#include "src/support/AreaItemAttribute.hpp"

namespace {

using record::nonEmpty;

// One record per element, each pointing back to the section before it reads its element.
template <class Record, class Setup>
void appendRecords(const fnd::Json& array, const std::weak_ptr<MediaSectionItemData>& section,
                   std::vector<std::shared_ptr<Record>>& into, const Setup& setup) {
  if (!record::isArray(array)) return;
  into.reserve(into.size() + array.size());
  for (const auto& element : array) {
    auto made = std::make_shared<Record>();
    // This has to come before the setup call: a tab, for one, asks its section for the area code
    // while reading its items.
    made->setSectionItemInfo(section);
    setup(*made, element);
    into.push_back(std::move(made));
  }
}

}  // namespace

std::shared_ptr<MediaSectionItemData> MediaSectionItemData::initWithDictionary(const fnd::Json& dictionary) {
  auto data = std::make_shared<MediaSectionItemData>();
  data->setupWithDictionary(dictionary);
  return data;
}

void MediaSectionItemData::setupWithDictionary(const fnd::Json& given) {
  BPBaseDataModel::setupWithDictionary(given);
  if (!record::isDictionary(given)) return;
  const fnd::Json& d = dictionaryValue();
  // The section owns these records, so they point back weakly; a shared pointer here would form a
  // cycle and keep both alive.
  std::weak_ptr<MediaSectionItemData> me = self<MediaSectionItemData>();
  // Members read nodes of the kept dictionary and share its tree.
  auto member = [this](BPBaseDataModel& made, const fnd::Json& node) { setupMember(made, node); };
  areaCode_ = record::integer(d, "areaCode");
  appendRecords(record::at(d, "categorys"), me, categorys_, member);
  title_ = record::string(d, "title");
  appendItems(record::at(d, "data"), member);
  const fnd::Json& label = record::at(d, "label");
  // On a repeated setup a missing or empty label keeps the earlier one, unlike the title, which is
  // overwritten even when absent.
  if (record::isDictionary(label)) {
    label_ = std::make_shared<MediaLabelItem>();
    setupMember(*label_, label);
  }
  const fnd::Json& more = record::at(d, "more");
  if (record::isDictionary(more)) {
    more_ = std::make_shared<MediaMore>();
    setupMember(*more_, more);
  }
  appendRecords(record::at(d, "children"), me, children_, member);
  appendRecords(record::at(d, "tabs"), me, tabs_, member);
  autoRecommend_ = record::integer(d, "autoRecommend");
  recommendParam_ = record::string(d, "recommendParam");
}

void MediaSectionItemData::addObjectsToData(const fnd::Json& array) {
  // This array comes from the caller and not from the kept dictionary, so each item is set up
  // directly instead of through setupMember.
  appendItems(array, [](BPBaseDataModel& made, const fnd::Json& node) { made.setupWithDictionary(node); });
}

template <class Setup>
void MediaSectionItemData::appendItems(const fnd::Json& array, const Setup& setup) {
  if (!record::isArray(array)) return;
  std::weak_ptr<MediaSectionItemData> me = self<MediaSectionItemData>();
  data_.reserve(data_.size() + array.size());
  for (const auto& element : array) {
    auto item = std::make_shared<MediaItem>();
    item->setSectionItemInfo(me);
    setup(*item, element);
    // The attribute is made when the item is appended; a later setAreaCode does not go back over
    // the items already here.
    item->setItemAttribute(std::make_shared<AreaItemAttribute>(areaCode_, false));
    data_.push_back(std::move(item));
  }
}

std::vector<std::shared_ptr<BPBaseDataModel>> MediaSectionItemData::medialist() const {
  std::vector<std::shared_ptr<BPBaseDataModel>> list(data_.begin(), data_.end());
  // Children are followed without a check, here and in the two functions below, so the list must
  // not hold null pointers.
  for (const auto& child : children_) list.insert(list.end(), child->data().begin(), child->data().end());
  list.insert(list.end(), categorys_.begin(), categorys_.end());
  if (!tabs_.empty()) list.insert(list.end(), tabs_.front()->data().begin(), tabs_.front()->data().end());
  return list;
}

std::size_t MediaSectionItemData::medialistCount() const {
  std::size_t count = data_.size() + categorys_.size();
  for (const auto& child : children_) count += child->data().size();
  if (!tabs_.empty()) count += tabs_.front()->data().size();
  return count;
}

std::shared_ptr<BPBaseDataModel> MediaSectionItemData::medialistAt(std::size_t index) const {
  // Each list that is passed takes its size off the index, which then counts from the start of the
  // next list. The comparison must come before the subtraction because the index is unsigned and
  // would wrap. With 3 items, children of 2 and 4 items and 1 category, index 7 becomes 4, then 2,
  // and gives the third item of the second child; index 9 becomes 6, 4, then 0, and gives the
  // category.
  if (index < data_.size()) return data_[index];
  index -= data_.size();
  for (const auto& child : children_) {
    if (index < child->data().size()) return child->data()[index];
    index -= child->data().size();
  }
  if (index < categorys_.size()) return categorys_[index];
  index -= categorys_.size();
  if (!tabs_.empty() && index < tabs_.front()->data().size()) return tabs_.front()->data()[index];
  return nullptr;
}

std::optional<std::string> MediaSectionItemData::sectionName() const {
  // An empty text falls through to the next source, but the final title is returned as it is and
  // may be empty or absent.
  if (more_ && nonEmpty(more_->title())) return more_->title();
  if (label_ && nonEmpty(label_->name())) return label_->name();
  return title_;
}

std::optional<std::string> MediaSectionItemData::vcTitle() const {
  if (tabs_.empty()) return std::nullopt;
  return tabs_.front()->name();
}
