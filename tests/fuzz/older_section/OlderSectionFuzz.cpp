// Feeds arbitrary bytes, read as a section of the older content index, to the section records
// and asks what the list screens ask: the layout, every record, the child blocks' live pick.
#include "src/model/BaseDataInfo.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaMoreInfo.hpp"
#include "src/model/MediaSectionChildInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "tests/fuzz/FuzzHome.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static fuzz::FuzzHome home;
  auto parsed = fuzz::json(bytes, size);
  if (!parsed) return 0;

  auto section = MediaSectionInfo::sectionInfoWithDictionary(*parsed);
  (void)section->margin();
  (void)section->debugDescription();
  if (section->moreInfo()) (void)section->moreInfo()->debugDescription();
  for (const auto& media : section->mediaList()) (void)media->cellHeight();
  for (const auto& child : section->children()) {
    (void)child->mediaInfoForLive();
    (void)child->mediaAtIndex(-1);
    (void)child->mediaAtIndex(static_cast<long>(child->mediaList().size()));
  }

  // A child block and a record read on their own, as the live and channel lists read them.
  auto child = MediaSectionChildInfo::childInfoWithDictionary(*parsed, section);
  if (child) (void)child->mediaInfoForLive();
  (void)MediaSectionChildInfo::mediaInfoWithItem(*parsed);
  (void)MediaMoreInfo::moreInfoWithDictionary(*parsed);
  BaseDataInfo area;
  area.setupWithDictionary(*parsed);
  return 0;
}
