/*
 * Converts the JSON of a content page into section and programme records. A section is first made
 * from its page entry; its own reply later supplies the header and the programmes, which are
 * returned to the caller and not added to the section here. No state is kept between calls.
 */
#include "src/model/SectionPageReader.hpp"

#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"

const fnd::Json& SectionPageReader::listAt(const fnd::Json& dictionary, const char* key) {
  // A static list, so the returned reference stays valid when the key holds no array.
  static const fnd::Json kEmpty = fnd::Json::array();
  const auto& value = record::at(dictionary, key);
  return value.is_array() ? value : kEmpty;
}

std::shared_ptr<MediaSectionInfo> SectionPageReader::sectionFromEntry(const fnd::Json& entry) {
  auto section = std::make_shared<MediaSectionInfo>();
  section->setSectionPath(replyText(entry, "path"));
  const long index = record::integer(entry, "index");
  // A negative index would wrap to a huge unsigned number, so it is stored as 0.
  section->setSectionIndex(index > 0 ? static_cast<unsigned long>(index) : 0);
  return section;
}

void SectionPageReader::readHeader(MediaSectionInfo& section, const fnd::Json& reply) {
  section.setSectionName(replyText(record::at(reply, "label"), "name"));
  const auto& more = record::at(reply, "more");
  section.setMorePath(more);
  section.setMorename(replyText(more, "name"));
}

std::vector<std::shared_ptr<MediaInfo>> SectionPageReader::itemsOf(const fnd::Json& reply, const ItemRules& rules) {
  const fnd::Json* entries = &listAt(reply, "data");
  if (rules.firstChildItems) {
    const auto& children = listAt(reply, "children");
    // Once a first child exists its list replaces the section's own, even when the child has no
    // items; the result is then empty.
    if (!children.empty()) entries = &listAt(children[0], "data");
  }
  std::vector<std::shared_ptr<MediaInfo>> items;
  for (const auto& entry : *entries) {
    // The test is for the kind only, so an empty dictionary still becomes a programme.
    if (rules.skipStrayEntries && !entry.is_object()) continue;
    items.push_back(itemFromEntry(entry, rules));
  }
  return items;
}

std::shared_ptr<MediaInfo> SectionPageReader::itemFromEntry(const fnd::Json& entry, const ItemRules& rules) {
  auto media = std::make_shared<MediaInfo>();
  media->setClickParam(replyText(entry, "clickParam"));
  // An item without a click type keeps the record's own -1.
  if (!record::at(entry, "clickType").is_null()) media->setClickType(record::integer(entry, "clickType"));
  // Read as strict text, unlike the fields around it: a number under "cover" counts as no cover.
  const auto cover = record::string(entry, "cover");
  if (cover)
    media->setPic_url(MediaItem::imagePath(*cover));
  else
    media->setPic_url(rules.emptyPictureWithoutCover ? std::optional<std::string>("") : std::nullopt);
  media->setProductID(replyText(entry, "productId"));
  media->setTitle(replyText(entry, "title"));
  media->setDiscription(replyText(entry, "description"));
  media->setAspect(replyText(entry, "aspect"));
  media->setContentID(replyText(entry, "contentId"));
  return media;
}
