// Feeds arbitrary bytes to the live record: once read as its dictionary, once as the text of
// its "aclist" (a JSON list carried inside a text), and asks what the live screens ask.
#include <memory>
#include <string>

#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaSectionChildInfo.hpp"
#include "tests/fuzz/FuzzHome.hpp"

namespace {

void ask(const std::shared_ptr<LiveMediaInfo>& live) {
  (void)fnd::json::dump(live->acList());
  (void)live->liveType();
  (void)live->activityVersion();
  (void)live->cellHeight();
  auto copy = LiveMediaInfo::initWithOtherLiveMediaInfo(live);
  if (copy) (void)copy->acList().size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static fuzz::FuzzHome home;
  auto carried = std::make_shared<LiveMediaInfo>();
  carried->setupWithDictionary(
      fnd::Json{{"liveId", "L-1"}, {"title", "直播"}, {"aclist", std::string(fuzz::text(bytes, size))}});
  ask(carried);

  auto parsed = fuzz::json(bytes, size);
  if (!parsed) return 0;
  auto live = std::make_shared<LiveMediaInfo>();
  live->setupWithDictionary(*parsed);
  ask(live);
  if (auto record =
          std::dynamic_pointer_cast<LiveMediaInfo>(MediaSectionChildInfo::mediaInfoWithItem(*parsed)))
    ask(record);
  return 0;
}
