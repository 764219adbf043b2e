#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/model/DataModelSetup.hpp"

class LiveMediaInfo;
class MediaInfo;
class MediaSectionInfo;

// A child block of an older list section, for example one channel and its programmes.
class MediaSectionChildInfo : public DataModelSetup {
 public:
  // A new block set up from a dictionary with at least one entry; none for anything else.
  static std::shared_ptr<MediaSectionChildInfo> childInfoWithDictionary(
      const fnd::Json& dictionary, const std::shared_ptr<MediaSectionInfo>& section);

  // Fills `index` and `mediaList`. The section is the one the block is read for; the back
  // pointer itself is set only through setSection.
  void setupWithDictionary(const fnd::Json& dictionary, const std::shared_ptr<MediaSectionInfo>& section);
  void setupWithDictionary(const fnd::Json& dictionary) override { setupWithDictionary(dictionary, nullptr); }

  // The record at the index; none past the end.
  std::shared_ptr<MediaInfo> mediaAtIndex(long index) const;

  // The live programme the block shows: the one on air, else the last that ended, else the
  // first still to come; none without live records. Writes the live type of the records it
  // looks at (0 on air, 1 ended, 2 for the first coming one).
  std::shared_ptr<LiveMediaInfo> mediaInfoForLive();

  long index() const { return index_; }
  void setIndex(long v) { index_ = v; }
  const std::vector<std::shared_ptr<MediaInfo>>& mediaList() const { return mediaList_; }
  void setMediaList(std::vector<std::shared_ptr<MediaInfo>> v) { mediaList_ = std::move(v); }
  const std::weak_ptr<MediaSectionInfo>& section() const { return section_; }
  void setSection(std::weak_ptr<MediaSectionInfo> v) { section_ = std::move(v); }

  // The record class an item dictionary becomes: a live record when its "liveId" is a
  // non-empty text, else a programme record; set up with the dictionary.
  static std::shared_ptr<MediaInfo> mediaInfoWithItem(const fnd::Json& item);

 private:
  long index_ = 0;
  std::vector<std::shared_ptr<MediaInfo>> mediaList_;
  std::weak_ptr<MediaSectionInfo> section_;
};
