// Feeds arbitrary bytes, read as the "info" of the play-info, detail and episode replies, to
// the play page mappings and asks what the player asks: the streams by quality and their
// names, the detail, and the episode list in its order.
#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "tests/fuzz/FuzzHome.hpp"

namespace {

void ask(const std::shared_ptr<VideoInfo>& video) {
  if (!video) return;
  (void)video->duration();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static fuzz::FuzzHome home;
  auto parsed = fuzz::json(bytes, size);
  if (!parsed) return 0;

  auto page = VideoPageInfo::pageWithPlayInfo(*parsed, "c-1", "p-1");
  if (page) {
    for (const auto& stream : page->qualityVideoList()) ask(stream);
    for (const auto& episode : page->SeriesVideoList()) ask(episode);
    ask(page->detailsVideoInfo());
  }
  for (bool portrait : {true, false}) {
    auto detail = VideoInfo::detailWithDictionary(*parsed, portrait);
    if (detail) detail->fillPictureFromSecondDetail(*parsed, !portrait);
  }
  ask(VideoInfo::streamWithDictionary(*parsed));
  ask(VideoInfo::episodeWithDictionary(*parsed));
  (void)VideoInfo::episodesWithInfo(*parsed);
  for (long id : {2L, 8L, 16L, 4096L, -1L}) (void)VideoInfo::qualityNameForId(id);
  return 0;
}
