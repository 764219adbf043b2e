// Every item of every page the stand-in serves, opened as a tap opens it: through the router to
// the programme detail screen, whose ticket then gets its play information (and, as the player
// asks for them, the programme's episodes, the download information and, for a channel, the
// recording of the programme on air). Each answer has code 0 and a stream that opens, for a
// logged-in user who holds the monthly package.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "src/datacenter/DataCenter.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/player/VideoPlayModel.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "tests/src/home/HomeFixture.hpp"
#include "tools/standin/SampleMedia.hpp"

namespace ht {
namespace {

namespace fs = std::filesystem;

// A number of an item as pages write it: a number or its text; 0 when absent.
int countOf(const fnd::Json& item, const char* key) {
  auto it = item.find(key);
  if (it == item.end()) return 0;
  if (it->is_number()) return it->get<int>();
  return it->is_string() ? std::atoi(it->get<std::string>().c_str()) : 0;
}

class ServedItemsPlayTest : public HomeFixture {
 protected:
  // One service call through the data centre; the reply, or null when it failed.
  fnd::Json call(const std::string& group, const fnd::Json& params) {
    std::optional<fnd::Json> reply;
    bool done = false;
    DataCenter::sharedDataCenter().requestDataByAPIWithParams(
        params, VideoPlayModel::requestURL(group),
        [&](const fnd::Json& r) {
          reply = r;
          done = true;
        },
        [&](const std::optional<ServiceError>&) { done = true; });
    EXPECT_TRUE(runUntil([&] { return done; }, 10));
    return reply.value_or(fnd::Json());
  }

  // The pages: every content-index file of the sample data, and the programme search's
  // catalogue by category.
  std::vector<std::pair<std::string, fnd::Json>> servedPages() {
    std::vector<std::pair<std::string, fnd::Json>> pages;
    const fs::path index = fs::path(ZEVO_SOURCE_DIR) / "tools/standin/data/index";
    for (const auto& file : fs::recursive_directory_iterator(index)) {
      if (file.path().extension() != ".json") continue;
      const std::string path = "/" + file.path().lexically_relative(index).generic_string();
      pages.emplace_back(path, call("ac=index&", {{"f", "getIndex_v2"}, {"path", path}, {"lan", "ch"}}));
    }
    for (const char* category : {"3", "5", "7", "9"})
      pages.emplace_back(std::string("search ") + category,
                         call("ac=program&", {{"f", "programSearch"}, {"categoryId", category}, {"psize", "100"}}));
    return pages;
  }

  static void collectItems(const fnd::Json& node, std::vector<fnd::Json>& out) {
    if (node.is_object() && (node.contains("contentId") || node.contains("liveId"))) out.push_back(node);
    if (node.is_structured())
      for (const auto& child : node) collectItems(child, out);
  }

  // The ticket the router gives the detail screen for a tap on the item.
  std::shared_ptr<VCAirPortTicket> ticketOfTap(const fnd::Json& dictionary) {
    auto item = MediaItem::initWithDictionary(dictionary);
    // A channel list shows its channels as live items once it knows what they play.
    if (item->forLive()) item->setClickType(0);
    item->makeFlyFrom(home);
    auto detail = std::dynamic_pointer_cast<AirPortPlayScreen>(stack->topViewController());
    auto screen = std::dynamic_pointer_cast<ZEVO_BaseViewController>(stack->topViewController());
    if (!detail || !screen) return nullptr;
    stack->popToRootViewController(false);
    return screen->ticket();
  }

  // The play page of the ticket as the given play type; its streams are checked to open.
  std::shared_ptr<VideoPageInfo> page(long playType, const std::shared_ptr<VCAirPortTicket>& ticket,
                                      const std::string& what) {
    std::shared_ptr<VideoPageInfo> result;
    bool done = false;
    VideoPlayModel().requestDataByType(
        playType, ticket,
        [&](const std::shared_ptr<VideoPageInfo>& p) {
          result = p;
          done = true;
        },
        [&](const std::optional<ServiceError>& error) {
          ADD_FAILURE() << what << ": " << (error ? error->localizedDescription : "no error");
          done = true;
        });
    EXPECT_TRUE(runUntil([&] { return done; }, 10)) << what;
    if (!result) return nullptr;
    EXPECT_FALSE(result->qualityVideoList().empty()) << what;
    for (const auto& stream : result->qualityVideoList()) expectOpens(stream->playUrl().value_or(""), what);
    return result;
  }

  void expectOpens(const std::string& url, const std::string& what) {
    if (opened.count(url)) return;
    const std::string base = server->baseUrl();
    ASSERT_EQ(url.rfind(base, 0), 0u) << what << ": " << url;
    httplib::Client client(base);
    auto res = client.Get(url.substr(base.size()), {{"Range", "bytes=0-1023"}});
    ASSERT_TRUE(res) << what << ": " << url;
    EXPECT_TRUE(res->status == 200 || res->status == 206) << what << ": " << url << " " << res->status;
    EXPECT_FALSE(res->body.empty()) << what << ": " << url;
    if (url.ends_with(".m3u8")) EXPECT_EQ(res->body.rfind("#EXTM3U", 0), 0u) << what;
    opened.insert(url);
  }

  std::shared_ptr<MasterViewController> home;
  std::set<std::string> opened;
};

TEST_F(ServedItemsPlayTest, EveryItemOfEveryServedPagePlays) {
  standin::addSampleMedia(*server);
  home = showHome();
  waitForReplies();
  // Some programmes play only for a logged-in user, or for one who holds a package: the items
  // are opened by a logged-in user who bought the monthly package.
  bool loggedIn = false;
  DataCenter::sharedDataCenter().loginWithUserAndPassword(
      {{"usernameNew", "13700001234"}, {"userPassword", "zevo123"}},
      [&](const std::shared_ptr<UserInfo>&) { loggedIn = true; }, [](const std::optional<ServiceError>&) {});
  ASSERT_TRUE(runUntil([&] { return loggedIn; }, 10));
  ASSERT_FALSE(call("ac=user&", {{"f", "Subscribe"}, {"productId", "cn.zevo.qn702.monthly"}}).is_null());
  std::map<std::string, int> kinds;
  std::set<std::string> seen;
  for (const auto& [path, reply] : servedPages()) {
    ASSERT_FALSE(reply.is_null()) << path;
    std::vector<fnd::Json> items;
    collectItems(reply, items);
    for (const auto& dictionary : items) {
      const std::string what = path + " " + dictionary.value("title", "") + " " + dictionary.dump();
      if (!seen.insert(dictionary.value("contentId", "") + "/" + dictionary.value("liveId", "")).second)
        continue;
      auto ticket = ticketOfTap(dictionary);
      ASSERT_TRUE(ticket) << what << " opens no detail screen";
      const long type = ticket->playtype();
      ++kinds[type == VideoPlayModel::kLiveChannel ? "live" : "on demand"];
      page(type, ticket, what);
      if (type == VideoPlayModel::kLiveChannel) {
        // The recording of what the channel shows now.
        const std::string liveId = ticket->url().value_or("");
        const fnd::Json now = call("ac=program&", {{"f", "nowProgram"}, {"liveid", liveId}});
        ASSERT_TRUE(now.contains("info") && !now["info"].empty()) << what;
        auto replay = std::make_shared<VCAirPortTicket>(*ticket);
        replay->setExtraUrl(now["info"][0].value("pid", ""));
        page(VideoPlayModel::kLiveProgramme, replay, what + " replay");
        ++kinds["replay"];
        continue;
      }
      page(VideoPlayModel::kDownloadInfo, ticket, what + " download");
      ++kinds["download"];
      // The episodes the page promises, each playing and downloadable.
      const int promised = std::max(countOf(dictionary, "nowseriescount"), countOf(dictionary, "seriescount"));
      std::vector<std::shared_ptr<VideoInfo>> episodes;
      bool done = false;
      VideoPlayModel().fetchSeriesInfo(
          ticket->url(),
          [&](const std::vector<std::shared_ptr<VideoInfo>>& list) {
            episodes = list;
            done = true;
          },
          [&](const std::optional<ServiceError>&) { done = true; });
      ASSERT_TRUE(runUntil([&] { return done; }, 10)) << what;
      if (promised > 0) EXPECT_FALSE(episodes.empty()) << what << " promises episodes";
      for (const auto& episode : episodes) {
        auto one = std::make_shared<VCAirPortTicket>(*ticket);
        one->setUrl(episode->contentId());
        page(VideoPlayModel::kOnDemand, one, what + " episode " + episode->contentId().value_or(""));
        page(VideoPlayModel::kDownloadInfo, one, what + " download of " + episode->contentId().value_or(""));
        ++kinds["episode"];
      }
    }
  }
  // The pages show every kind.
  for (const char* kind : {"live", "on demand", "replay", "download", "episode"})
    EXPECT_GT(kinds[kind], 0) << kind;
}

}  // namespace
}  // namespace ht
