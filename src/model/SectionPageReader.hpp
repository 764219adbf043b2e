#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Json.hpp"

class MediaInfo;
class MediaSectionInfo;

// How the models that load a content page section by section read the page and each
// section's reply into the older records: a MediaSectionInfo per section, holding MediaInfo
// programmes. The models read the same keys and differ only where ItemRules says.
class SectionPageReader {
 public:
  struct ItemRules {
    // A reply with a non-empty "children" list shows the items of its first child only.
    bool firstChildItems = false;
    // An entry that is not a dictionary is dropped, else kept as an empty programme in its
    // place.
    bool skipStrayEntries = false;
    // A programme without a cover has the empty text as its picture, else none.
    bool emptyPictureWithoutCover = false;
  };

  // The list under the key; an empty one for anything else.
  static const fnd::Json& listAt(const fnd::Json& dictionary, const char* key);
  // The section an entry of the page names ("path", "index"), before its own reply.
  static std::shared_ptr<MediaSectionInfo> sectionFromEntry(const fnd::Json& entry);
  // 0 for the section of index 1, 1 for every other.
  static long sectiontypeOfIndex(unsigned long index) { return index != 1 ? 1 : 0; }
  // The section's name ("label" → "name") and "more" link (as delivered, and its "name").
  static void readHeader(MediaSectionInfo& section, const fnd::Json& reply);
  // The programmes of a section reply, in order.
  static std::vector<std::shared_ptr<MediaInfo>> itemsOf(const fnd::Json& reply, const ItemRules& rules);
  // One programme: click, picture (the image base in front of a cover that does not begin with
  // "http"), product, title, description, aspect and content id.
  static std::shared_ptr<MediaInfo> itemFromEntry(const fnd::Json& entry, const ItemRules& rules);
};
