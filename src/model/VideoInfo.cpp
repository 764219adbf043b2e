/*
 * Turns parsed JSON replies into VideoInfo records, filling the fields that a given kind of reply
 * supplies and leaving the others unset. Streams, details and single episodes are copied key by
 * key. An episode list first gets a sort key per object from "seriesId", is sorted as pairs of key
 * and pointer into the JSON, and only then becomes records, so the records keep the original text
 * while the order follows the value.
 */
#include "src/model/VideoInfo.hpp"

#include <algorithm>
#include <charconv>

#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"

namespace {

// Where an episode stands in the list: by number when its "seriesId" is a number or a text of
// a whole number, else by its text. Numbers rank above texts, so the order is total.
struct EpisodeKey {
  bool isNumber = false;
  // Integers and fractions share this one type so that they can be compared with each other.
  long double number = 0;
  std::string text;
};

// An optional minus and decimal digits, nothing else, within the range of a 64-bit integer.
std::optional<long long> wholeNumber(const std::string& text) {
  long long value = 0;
  // from_chars stops at the first character it cannot use and skips no blanks, so the end has to
  // be checked too: "12a" parses as 12 but stops early and is refused, as are "+5" and " 5".
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

EpisodeKey episodeKey(const fnd::Json& episode) {
  const fnd::Json& value = record::at(episode, "seriesId");
  EpisodeKey key;
  if (value.is_number()) {
    key.isNumber = true;
    if (value.is_number_integer())
      key.number = static_cast<long double>(value.get<long long>());
    else if (value.is_number_unsigned())
      key.number = static_cast<long double>(value.get<unsigned long long>());
    else
      key.number = static_cast<long double>(value.get<double>());
  } else if (value.is_string()) {
    // The text stays in the key even when it reads as a number, but comesBefore then ignores it:
    // "7" and "007" tie.
    key.text = value.get<std::string>();
    if (auto whole = wholeNumber(key.text)) {
      key.isNumber = true;
      key.number = static_cast<long double>(*whole);
    }
  }
  // A value that is neither number nor text leaves the default key, an empty text, which no other
  // key sorts behind.
  return key;
}

// Highest first.
bool comesBefore(const EpisodeKey& a, const EpisodeKey& b) {
  // Equal keys give false both ways, as the sort requires. For example "b", 9, "10", "a" comes out
  // as "10", 9, "b", "a".
  if (a.isNumber != b.isNumber) return a.isNumber;
  if (a.isNumber) return a.number > b.number;
  return a.text > b.text;
}

}  // namespace

std::shared_ptr<VideoInfo> VideoInfo::streamWithDictionary(const fnd::Json& video) {
  auto stream = std::make_shared<VideoInfo>();
  stream->duration_ = replyText(video, "length");
  stream->playUrl_ = replyText(video, "playUrl");
  stream->qualityName_ = replyText(video, "quality");
  stream->quaityId_ = replyText(video, "qualityid");
  stream->vid_ = replyText(video, "vid");
  return stream;
}

std::shared_ptr<VideoInfo> VideoInfo::detailWithDictionary(const fnd::Json& info, bool portrait) {
  auto detail = std::make_shared<VideoInfo>();
  detail->title_ = replyText(info, "title");
  detail->categoryName_ = replyText(info, "categoryName");
  detail->subcategoryName_ = replyText(info, "subcategoryName");
  detail->seriescount_ = replyText(info, "seriescount");
  detail->description_ = replyText(info, "description");
  detail->releasyear_ = replyText(info, "releasyear");
  detail->cast_ = replyText(info, "cast");
  detail->picURL_ = replyText(info, portrait ? "imgM7" : "himgM7");
  if (portrait) {
    detail->director_ = replyText(info, "director");
    detail->guests_ = replyText(info, "guests");
    detail->host_ = replyText(info, "host");
    detail->updatetime_ = replyText(info, "updatetime");
    detail->originalcountry_ = replyText(info, "originalcountry");
  }
  detail->contentId_ = replyText(info, "contentId");
  detail->contenttype_ = replyText(info, "contenttype");
  // The same key fills duration_ in a stream, so a detail record has lengths() but no duration().
  detail->lengths_ = replyText(info, "length");
  detail->productId_ = replyText(info, "productId");
  return detail;
}

// Pass the same flag as for the first detail, because the keys are swapped here: true read "imgM7"
// there and reads "himgM7" now. The result is assigned without a check, so a picture already set
// is replaced.
void VideoInfo::fillPictureFromSecondDetail(const fnd::Json& info, bool portrait) {
  picURL_ = replyText(info, portrait ? "himgM7" : "imgM7");
}

std::shared_ptr<VideoInfo> VideoInfo::episodeWithDictionary(const fnd::Json& episode) {
  auto made = std::make_shared<VideoInfo>();
  made->title_ = replyText(episode, "title");
  made->seriesId_ = replyText(episode, "seriesId");
  made->contentId_ = replyText(episode, "contentId");
  made->productId_ = replyText(episode, "productId");
  return made;
}

std::vector<std::shared_ptr<VideoInfo>> VideoInfo::episodesWithInfo(const fnd::Json& info) {
  const fnd::Json* data = fnd::json::array(info, "data");
  if (!data) return {};
  // The pointers refer into `info`, which must stay unchanged until the records are built below.
  std::vector<std::pair<EpisodeKey, const fnd::Json*>> keyed;
  for (const auto& episode : *data) {
    if (episode.is_object()) keyed.emplace_back(episodeKey(episode), &episode);
  }
  // Stable, so episodes with equal keys keep their order in the reply.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return comesBefore(a.first, b.first); });
  std::vector<std::shared_ptr<VideoInfo>> episodes;
  episodes.reserve(keyed.size());
  for (const auto& [key, episode] : keyed) episodes.push_back(episodeWithDictionary(*episode));
  return episodes;
}

std::string VideoInfo::qualityNameForId(long qualityId) {
  switch (qualityId) {
    case 2:
      return "标清";
    case 8:
      return "高清";
    case 16:
      return "超清";
    case 4096:
      return "原画";
    default:
      return {};
  }
}
