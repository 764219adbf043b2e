#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/datacenter/TWModel.hpp"

class MediaItem;

// The request model of the live channels. What other screens use of it: the programme on air
// now for a list of channels, written into the caller's own items.
class LiveViewModel : public TWModel {
 public:
  using ItemList = std::vector<std::shared_ptr<MediaItem>>;
  using CurrentFinishBlock = std::function<void(const ItemList& list)>;
  // Called without an error in every case of failure.
  using CurrentFailedBlock = std::function<void()>;

  static constexpr const char* kNowProgramGroup = "ac=program&f=nowProgram&";

  // Asks "nowProgram" for the comma-joined live ids and copies each channel's programme on air
  // (duration, edit and record flags, state, title, start and end, programme id) onto the
  // first item of the list with the same live id; items without an answer keep their fields.
  // The finished block gets the same list. An empty list fails at once, and nothing is sent.
  void requestCurrentLiveParamByLiveID(const std::string& liveIds, const ItemList& list,
                                       CurrentFinishBlock finishBlock, CurrentFailedBlock faild);

  // Writes a "nowProgram" reply's `info` into the items (exposed for the merge's own tests).
  static void mergeNowPlaying(const fnd::Json& info, const ItemList& list);

  std::vector<std::shared_ptr<MediaSectionInfo>>& tagsArray() { return tagsArray_; }
  unsigned selectTab() const { return selectTab_; }
  void setSelectTab(unsigned index) { selectTab_ = index; }
  const std::optional<std::string>& sjzPath() const { return sjzPath_; }
  void setSjzPath(std::optional<std::string> path) { sjzPath_ = std::move(path); }

 private:
  std::vector<std::shared_ptr<MediaSectionInfo>> tagsArray_;
  unsigned selectTab_ = 0;
  std::optional<std::string> sjzPath_;
};
