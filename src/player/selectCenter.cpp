/*
 * Serves a fixed list in place of a fetched one: the text constant is parsed anew on each request
 * and passed straight to the finish block. Request and answer happen in one call, so the block has
 * to be set before requestData runs. The result is shaped for a reader such as selectView, which
 * takes the "data" array and makes one button of each element's "title".
 */
#include "src/player/selectCenter.hpp"

namespace {

// A sample strip: 24 titled items with placeholder covers.
const char* const kSelectCenterSample = R"sample({
  "areaCode": 14,
  "data": [
    {"title": "01", "clickType": "1", "clickParam": "10001", "cover": "http://img.sample.zevo.example/cover/01.jpg", "img": "information_icon@2x"},
    {"title": "02", "clickType": "1", "clickParam": "10002", "cover": "http://img.sample.zevo.example/cover/02.jpg", "img": "sports_icon@2x"},
    {"title": "03", "clickType": "1", "clickParam": "10003", "cover": "http://img.sample.zevo.example/cover/03.jpg", "img": "movie_icon@2x"},
    {"title": "04", "clickType": "1", "clickParam": "10004", "cover": "http://img.sample.zevo.example/cover/04.jpg", "img": "tvplay_icon@2x"},
    {"title": "05", "clickType": "1", "clickParam": "10005", "cover": "http://img.sample.zevo.example/cover/05.jpg", "img": "variety_icon@2x"},
    {"title": "06", "clickType": "1", "clickParam": "10006", "cover": "http://img.sample.zevo.example/cover/06.jpg", "img": "music_icon@2x"},
    {"title": "MV", "clickType": "2", "clickParam": "10007", "cover": "http://img.sample.zevo.example/cover/07.jpg", "img": "information_icon@2x"},
    {"title": "07", "clickType": "1", "clickParam": "10008", "cover": "http://img.sample.zevo.example/cover/08.jpg", "img": "sports_icon@2x"},
    {"title": "08", "clickType": "1", "clickParam": "10009", "cover": "http://img.sample.zevo.example/cover/09.jpg", "img": "movie_icon@2x"},
    {"title": "09", "clickType": "1", "clickParam": "10010", "cover": "http://img.sample.zevo.example/cover/10.jpg", "img": "tvplay_icon@2x"},
    {"title": "10", "clickType": "1", "clickParam": "10011", "cover": "http://img.sample.zevo.example/cover/11.jpg", "img": "variety_icon@2x"},
    {"title": "11", "clickType": "1", "clickParam": "10012", "cover": "http://img.sample.zevo.example/cover/12.jpg", "img": "music_icon@2x"},
    {"title": "12", "clickType": "1", "clickParam": "10013", "cover": "http://img.sample.zevo.example/cover/13.jpg", "img": "information_icon@2x"},
    {"title": "13", "clickType": "1", "clickParam": "10014", "cover": "http://img.sample.zevo.example/cover/14.jpg", "img": "sports_icon@2x"},
    {"title": "14", "clickType": "1", "clickParam": "10015", "cover": "http://img.sample.zevo.example/cover/15.jpg", "img": "movie_icon@2x"},
    {"title": "15", "clickType": "1", "clickParam": "10016", "cover": "http://img.sample.zevo.example/cover/16.jpg", "img": "tvplay_icon@2x"},
    {"title": "16", "clickType": "1", "clickParam": "10017", "cover": "http://img.sample.zevo.example/cover/17.jpg", "img": "variety_icon@2x"},
    {"title": "17", "clickType": "1", "clickParam": "10018", "cover": "http://img.sample.zevo.example/cover/18.jpg", "img": "music_icon@2x"},
    {"title": "MV", "clickType": "2", "clickParam": "10019", "cover": "http://img.sample.zevo.example/cover/19.jpg", "img": "information_icon@2x"},
    {"title": "18", "clickType": "1", "clickParam": "10020", "cover": "http://img.sample.zevo.example/cover/20.jpg", "img": "sports_icon@2x"},
    {"title": "19", "clickType": "1", "clickParam": "10021", "cover": "http://img.sample.zevo.example/cover/21.jpg", "img": "movie_icon@2x"},
    {"title": "20", "clickType": "1", "clickParam": "10022", "cover": "http://img.sample.zevo.example/cover/22.jpg", "img": "tvplay_icon@2x"},
    {"title": "21", "clickType": "1", "clickParam": "10023", "cover": "http://img.sample.zevo.example/cover/23.jpg", "img": "variety_icon@2x"},
    {"title": "22", "clickType": "1", "clickParam": "10024", "cover": "http://img.sample.zevo.example/cover/24.jpg", "img": "music_icon@2x"}
  ]
})sample";

}  // namespace

// Titles in the sample are not positions: items 7 and 19 are both "MV" with clickType "2", so item
// 8 is titled "07" and item 24 is "22". The clickParam does follow the position, 10000 plus the
// item's number, as in "10008" for item 8. Code that needs a unique key should therefore use
// clickParam or the position, not the title. The click values are JSON strings, not numbers.
void selectCenter::requestData() {
  // The last argument turns exceptions off, so a slip made while editing the sample gives a
  // discarded value instead of a throw. Such a value is not an object, and selectView would show
  // an empty strip for it.
  auto parsed = fnd::Json::parse(kSelectCenterSample, nullptr, false);
  // The block runs inside this call, before the caller's next statement, so whatever it touches
  // must be ready by then. With no block set the parsed list is simply dropped.
  if (modelFinishBlock()) modelFinishBlock()(parsed);
}
