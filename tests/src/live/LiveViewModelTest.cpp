// The live channel model over the stand-in: the live tabs page and its tags, the channels of a
// tag with their programmes on air, the time line with its programmes of a day, the programme
// on air written into the caller's own items; and the listing and cover rules on their own.
#include <gtest/gtest.h>

#include <functional>

#include "platform/foundation/Dates.hpp"
#include "src/live/LiveViewModel.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "tests/src/live/LiveFixture.hpp"
#include "tools/standin/Replies.hpp"

namespace {

// The page path these tests expect the model to ask for. AFailedTagStillDeliversThePage also uses
// it to tell a page request from a tag request, so if it drifted from the model's own path, the
// page itself would get that test's error reply.
constexpr const char* kTabsPath = "/clt4/4G/mx7roct/zb/zbpdgb1/index.json";

// Shared helpers for the model's tests. They turn the block-based requests into values a test can
// check in order, and reduce record lists to titles or ids so that a mismatch prints as readable
// text.
class LiveViewModelTest : public lt::LiveFixture {
 protected:
  // Builds an item holding just an id and a title, so a time, duration or pid found on it later
  // must have come from a merge.
  static std::shared_ptr<MediaItem> channel(const std::string& id, const std::string& title) {
    return MediaItem::initWithDictionary({{"liveId", id}, {"title", title}});
  }
  // The outcome of a live tabs page request.
  struct Page {
    bool done = false;
    std::optional<LiveViewModel::PageDictionary> dictionary;
    std::optional<ServiceError> error;
    // Kept apart from `error` because the failure block takes an optional: a failure may arrive
    // without an error, and `error` alone would then look like no failure.
    bool failed = false;
  };
  // Runs one page request to its end. Both blocks write into the local `page` by reference, so the
  // wait has to come before the return. A timeout is recorded as a failed expectation, and the
  // page goes back with `done` still false.
  Page loadPage(LiveViewModel& model) {
    Page page;
    model.requestData(
        [&](const std::any& result) {
          page.done = true;
          // The result arrives as std::any. The pointer form of any_cast gives null for another
          // type instead of throwing, so a wrong type leaves `dictionary` empty and the caller's
          // ASSERT on it reports the problem.
          if (const auto* d = std::any_cast<LiveViewModel::PageDictionary>(&result)) page.dictionary = *d;
        },
        [&](const std::optional<ServiceError>& error) {
          page.done = page.failed = true;
          page.error = error;
        });
    EXPECT_TRUE(runUntil([&] { return page.done; }, 10));
    return page;
  }
  // An unset title becomes "-", which keeps it distinct from a title that is set but empty.
  static std::vector<std::string> titles(const std::vector<std::shared_ptr<MediaInfo>>& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m->title().value_or("-"));
    return out;
  }
  static std::vector<std::string> ids(const std::vector<std::shared_ptr<MediaInfo>>& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m->liveId().value_or("-"));
    return out;
  }
};

// ---- the programme on air

TEST_F(LiveViewModelTest, NowOnAirIsWrittenIntoTheItems) {
  LiveViewModel model;
  // lv9 is not among the ids asked for and sits between the two that are. Merging by position
  // would give it lv2's programme; merging by id leaves it alone.
  LiveViewModel::ItemList list = {channel("lv1", "一台"), channel("lv9", "九台"), channel("lv2", "二台")};
  std::optional<LiveViewModel::ItemList> got;
  int failed = 0;
  model.requestCurrentLiveParamByLiveID(
      "lv1,lv2", list, [&](const LiveViewModel::ItemList& l) { got = l; }, [&] { ++failed; });
  ASSERT_TRUE(runUntil([&] { return got || failed; }, 10));
  ASSERT_TRUE(got);
  ASSERT_EQ(got->size(), 3u);
  // Compares pointers: the list handed back holds the caller's own objects, which is why the
  // checks below can read the merged values through `list`.
  EXPECT_EQ((*got)[0], list[0]);
  EXPECT_EQ(list[0]->title(), "午间新闻");
  EXPECT_EQ(list[0]->duration(), 3600);
  EXPECT_TRUE(list[0]->isrecord());
  EXPECT_EQ(list[0]->pid(), "lv1-1");
  ASSERT_TRUE(list[0]->startTime() && list[0]->endTime());
  // A MediaItem holds its times as time points, so they can be subtracted; the one hour agrees
  // with the duration of 3600 seconds. LiveMediaInfo keeps the same fields as text.
  EXPECT_EQ(*list[0]->endTime() - *list[0]->startTime(), std::chrono::hours(1));
  EXPECT_EQ(list[1]->title(), "九台");  // no answer for this channel
  EXPECT_EQ(list[2]->title(), "纪录片：山海之间");
}

// Covers both overloads, the one for MediaItem lists and the one for older records. Each must
// report an empty list through the failure block, since a caller waiting for an answer would
// otherwise never get one.
TEST_F(LiveViewModelTest, AnEmptyListFailsWithoutAsking) {
  LiveViewModel model;
  int failed = 0;
  model.requestCurrentLiveParamByLiveID("lv1", LiveViewModel::ItemList{}, {}, [&] { ++failed; });
  model.requestCurrentLiveParamByLiveID("lv1", LiveViewModel::MediaList{}, {}, [&] { ++failed; });
  // Checked before the loop runs, so the failure block is called inside the request call itself.
  // The settle after it gives a wrongly sent request the chance to show up in the journal.
  EXPECT_EQ(failed, 2);
  settle();
  EXPECT_TRUE(server->journal().entries().empty());

  // A failed request reports without an error too.
  server->faults().add({.f = "nowProgram", .body = "<html>"});
  bool done = false;
  model.requestCurrentLiveParamByLiveID(
      "lv1", LiveViewModel::ItemList{channel("lv1", "一台")}, [&](const LiveViewModel::ItemList&) { done = true; },
      [&] {
        ++failed;
        done = true;
      });
  ASSERT_TRUE(runUntil([&] { return done; }, 10));
  EXPECT_EQ(failed, 3);
}

// Two entries share id 12 and the first one is kept. Id 123 must not match 12, and neither the
// text entry in the reply nor the null item in the list may stop the merge. The state "2" sent as
// text becomes the number 2.
TEST(LiveNowPlayingMerge, FirstMatchingEntryWins) {
  auto item = MediaItem::initWithDictionary({{"liveId", "12"}, {"title", "频道"}});
  auto other = MediaItem::initWithDictionary({{"liveId", "123"}, {"title", "另一个"}});
  LiveViewModel::mergeNowPlaying(fnd::Json::array({{{"liveid", "12"}, {"title", "第一"}, {"state", "2"}},
                                                   {{"liveid", "12"}, {"title", "第二"}},
                                                   "not an entry"}),
                                 LiveViewModel::ItemList{item, other, nullptr});
  EXPECT_EQ(item->title(), "第一");
  EXPECT_EQ(item->state(), 2);
  EXPECT_EQ(other->title(), "另一个");
}

// A live record keeps the reply's times as text and its numbers as decimal text; other older
// records are left alone.
TEST(LiveNowPlayingMerge, LiveRecordsKeepTheReplyTexts) {
  auto live = std::make_shared<LiveMediaInfo>();
  live->setLiveId("lv7");
  live->setTitle("七台");
  // Has the same live id as `live`, so an entry does match it by id. It stays unchanged because of
  // its type: just the LiveMediaInfo records in the list are written to.
  auto plain = std::make_shared<MediaInfo>();
  plain->setLiveId("lv7");
  plain->setTitle("旧记录");
  // No entry of the reply names lv8. The start time set here shows that a record without an answer
  // keeps its old values instead of having them cleared.
  auto unanswered = std::make_shared<LiveMediaInfo>();
  unanswered->setLiveId("lv8");
  unanswered->setStartTime("2026-01-01 08:00:00");
  LiveViewModel::mergeNowPlaying(fnd::Json::array({{{"liveid", "lv7"},
                                                    {"title", "晚间新闻"},
                                                    {"starttime", "2026-03-01 19:00:00"},
                                                    {"endtime", "2026-03-01 19:30:00"},
                                                    {"duration", "1800"},
                                                    {"state", 1},
                                                    {"isedit", "1"},
                                                    {"isrecord", 0},
                                                    {"pid", "lv7-19"}}}),
                                 LiveViewModel::MediaList{live, plain, unanswered});
  EXPECT_EQ(live->title(), "晚间新闻");
  EXPECT_EQ(live->startTime(), "2026-03-01 19:00:00");
  EXPECT_EQ(live->endTime(), "2026-03-01 19:30:00");
  EXPECT_EQ(live->duration(), "1800");
  // The reply mixes types and the record evens them out: state 1 sent as a number becomes "1",
  // isedit "1" sent as text becomes true, and isrecord 0 sent as a number becomes false.
  EXPECT_EQ(live->state(), "1");
  EXPECT_TRUE(live->isEdit());
  EXPECT_FALSE(live->isRecord());
  EXPECT_EQ(live->pid(), "lv7-19");
  EXPECT_EQ(plain->title(), "旧记录");
  EXPECT_EQ(unanswered->startTime(), "2026-01-01 08:00:00");
}

// ---- listing and covers

// Each live id is listed once, compared whole: a short id inside a longer one listed before is
// another channel. An entry without a live id is not listed, so that the programmes of a day,
// matched by position, stay with their channels.
TEST(LiveChannelListing, EachLiveIdIsListedOnce) {
  struct Case {
    const char* name;
    std::vector<fnd::Json> entries;
    std::vector<std::string> listed;
    std::string joined;
  };
  const auto entry = [](const char* id) { return fnd::Json{{"liveId", id}, {"title", std::string("台") + id}}; };
  // The expected `joined` text lists the ids in the same order as the channels. That order matters
  // for the time line, where the answers to the joined ids are matched back to channels by
  // position.
  const std::vector<Case> cases = {
      {"short ids after long ones", {entry("12"), entry("123"), entry("2")}, {"12", "123", "2"}, "12,123,2"},
      {"long id before its prefix", {entry("123"), entry("12")}, {"123", "12"}, "123,12"},
      {"a repeat", {entry("a"), entry("b"), entry("a"), entry("c")}, {"a", "b", "c"}, "a,b,c"},
      {"no live id",
       {fnd::Json{{"title", "无"}}, entry("a"), fnd::Json{{"liveId", ""}}, fnd::Json{{"liveId", 5}}, entry("b")},
       {"a", "b"},
       "a,b"},
      {"nothing", {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with old text to prove that the call replaces the string instead of appending to it.
    // The "nothing" case depends on this: with no entries the result must be empty, not "left
    // over".
    std::string joined = "left over";
    const auto listed = LiveViewModel::uniqueChannels(fnd::Json(c.entries), LiveViewModel::tagChannel, joined);
    std::vector<std::string> got;
    // The id can be dereferenced without a check because entries with no id, an empty one or a
    // numeric one such as 5 have been left out of the list.
    for (const auto& channel : listed) got.push_back(*channel->liveId());
    EXPECT_EQ(got, c.listed);
    EXPECT_EQ(joined, c.joined);
  }
  // Data that is not an array, here a plain string, gives an empty list rather than an exception.
  std::string joined;
  EXPECT_TRUE(LiveViewModel::uniqueChannels(fnd::Json("data"), LiveViewModel::tagChannel, joined).empty());
}

TEST_F(LiveViewModelTest, TagCoversTakeTheImageBaseAndTimeLineCoversStayAsSent) {
  struct Case {
    const char* name;
    fnd::Json cover;
    std::string tag;
    std::optional<std::string> timeLine;
  };
  const std::string base = server->baseUrl() + "/";
  for (const Case& c : {Case{"relative", "images/logo1.png", base + "images/logo1.png", "images/logo1.png"},
                        Case{"http", "http://cdn.example/l.png", "http://cdn.example/l.png", "http://cdn.example/l.png"},
                        Case{"missing", nullptr, "", std::nullopt},
                        Case{"not text", 7, "", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    // The "missing" case sends the key with a JSON null. The two makers differ on it: a tag
    // channel gets an empty picture address, while a time-line channel has none set. A number as
    // the cover gives the same two results.
    const fnd::Json entry = {{"liveId", "lv1"}, {"cover", c.cover}};
    EXPECT_EQ(LiveViewModel::tagChannel(entry)->pic_url(), c.tag);
    EXPECT_EQ(LiveViewModel::timeLineChannel(entry)->pic_url(), c.timeLine);
  }
}

// ---- the live tabs page

TEST_F(LiveViewModelTest, TheTabsPageGivesTheBannerTheTagsAndTheFirstTagsChannels) {
  auto model = std::make_shared<LiveViewModel>();
  const Page page = loadPage(*model);
  ASSERT_TRUE(page.dictionary) << (page.error ? page.error->localizedDescription : "no error");
  // The page is asked twice, then the channels of tag 0 and their programmes on air.
  std::vector<std::string> paths;
  for (const auto& call : calls("getNewCPSIndex")) paths.push_back(call.params.at("path"));
  EXPECT_EQ(paths, (std::vector<std::string>{kTabsPath, kTabsPath, "/clt4/4G/mx7roct/zb/ws/index.json"}));
  for (const auto& call : calls("getNewCPSIndex")) {
    EXPECT_EQ(call.ac, "index");
    EXPECT_EQ(call.params.at("type"), "homeIndex");
    EXPECT_EQ(call.params.at("lan"), "1");
  }
  ASSERT_EQ(calls("nowProgram").size(), 1u);
  // The ids go out in listing order and without repeats, so this one request covers the whole tag.
  EXPECT_EQ(calls("nowProgram")[0].params.at("liveid"), "live01,lv201,lv20,lv202,lv203");

  const auto& d = *page.dictionary;
  // This key reports a failure of the chosen tag. It is absent after a full success, so readers
  // have to test for it before calling at().
  EXPECT_EQ(d.count(LiveViewModel::kTagErrorKey), 0u);
  auto banner = std::any_cast<std::shared_ptr<MediaSectionInfo>>(d.at("lkv"));
  EXPECT_EQ(banner->sectionName(), "焦点");
  // The first tab of the page becomes the banner section and the tabs after it become the tags.
  // Tag index 0 is therefore the second tab, and the banner's own content is not loaded here.
  EXPECT_TRUE(banner->mediaList().empty());
  auto tags = std::any_cast<LiveViewModel::TagList>(d.at("ltags"));
  ASSERT_EQ(tags.size(), 3u);
  // Compares the shared pointers: the dictionary hands out the model's own tag objects, so
  // channels loaded into a tag later are visible to whoever holds this list.
  EXPECT_EQ(tags, model->tagsArray());
  std::vector<std::string> names;
  for (const auto& tag : tags) {
    names.push_back(tag->sectionName().value_or(""));
    EXPECT_EQ(tag->sectiontype(), 1);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"卫视", "地方", "体育"}));
  EXPECT_EQ(tags[2]->sectionPath(), "/clt4/4G/mx7roct/zb/ty/index.json");

  // Tag 0: each live id once, lv20 beside lv201, with the programme on air merged.
  const auto& channels = tags[0]->mediaList();
  EXPECT_EQ(ids(channels), (std::vector<std::string>{"live01", "lv201", "lv20", "lv202", "lv203"}));
  EXPECT_EQ(titles(channels),
            (std::vector<std::string>{"午间新闻", "纪录片：山海之间", "城市篮球联赛", "少儿动画：竹林故事",
                                      "晚间剧场：晨光列车"}));
  auto first = std::dynamic_pointer_cast<LiveMediaInfo>(channels[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->pid(), "live01-1");
  EXPECT_EQ(first->duration(), "3600");
  EXPECT_EQ(first->state(), "1");
  EXPECT_TRUE(first->isRecord());
  EXPECT_EQ(first->startTime(),
            fnd::DateFormat::format(std::chrono::floor<std::chrono::hours>(fnd::Clock::now()), "yyyy-MM-dd HH:mm:ss",
                                    "Asia/Shanghai"));
  EXPECT_EQ(first->pic_url(), server->baseUrl() + "/images/logo1.png");
  EXPECT_EQ(channels[1]->pic_url(), server->baseUrl() + "/images/still1.png");  // sent with its host
  EXPECT_EQ(first->productID(), "1000");
  EXPECT_EQ(first->contentID(), "live01c");
  EXPECT_EQ(first->clickParam(), "1");
  EXPECT_EQ(first->clickType(), 0);

  EXPECT_EQ(model->showTimeBaseLineTitle(), "卫视");
  // The given text needs to be just a part of a tag's path: "/zb/ty/" occurs in
  // "/clt4/4G/mx7roct/zb/ty/index.json", the path of tag 2. No match and no text both give 0,
  // which a caller cannot tell from a real match on tag 0.
  EXPECT_EQ(model->findSelectTabByUrl("/zb/ty/"), 2);
  EXPECT_EQ(model->findSelectTabByUrl("/zb/df"), 1);
  EXPECT_EQ(model->findSelectTabByUrl("nowhere"), 0);
  EXPECT_EQ(model->findSelectTabByUrl(std::nullopt), 0);

  // Another page appends its tags to those there.
  ASSERT_TRUE(loadPage(*model).dictionary);
  // The three tags of the first load plus three of the second. Code that loads the page again on
  // the same model has to expect the earlier tags to be still there.
  EXPECT_EQ(model->tagsArray().size(), 6u);
}

TEST_F(LiveViewModelTest, ATagPastTheTagsFailsWithoutAsking) {
  LiveViewModel model;
  EXPECT_EQ(model.showTimeBaseLineTitle(), std::nullopt);
  // With no tags at all the answer is still 0, so the result is not proof that such a tag exists.
  // Requesting that index then takes the failure path tested below.
  EXPECT_EQ(model.findSelectTabByUrl("/zb/"), 0);
  std::optional<ServiceError> error;
  int failed = 0;
  model.requestTabsDataBySelectTab(
      0, [](const std::shared_ptr<MediaSectionInfo>&) { ADD_FAILURE(); },
      [&](const std::optional<ServiceError>& e) {
        ++failed;
        error = e;
      });
  // Read straight after the call with no wait: a bad index is reported before the request method
  // returns.
  EXPECT_EQ(failed, 1);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 0);
  EXPECT_EQ(error->localizedDescription, "无数据");
  EXPECT_EQ(model.selectTab(), 0u);
  settle();
  EXPECT_TRUE(server->journal().entries().empty());
}

TEST_F(LiveViewModelTest, AnotherTagIsLoadedAndShared) {
  auto model = std::make_shared<LiveViewModel>();
  ASSERT_TRUE(loadPage(*model).dictionary);
  std::shared_ptr<MediaSectionInfo> got;
  model->requestTabsDataBySelectTab(
      2, [&](const std::shared_ptr<MediaSectionInfo>& tag) { got = tag; },
      [](const std::optional<ServiceError>&) { ADD_FAILURE(); });
  ASSERT_TRUE(runUntil([&] { return got != nullptr; }, 10));
  // The block receives the same object that sits in tagsArray, not a copy, so the loaded channels
  // are in the model as well.
  EXPECT_EQ(got, model->tagsArray()[2]);
  EXPECT_EQ(model->selectTab(), 2u);
  EXPECT_EQ(model->showTimeBaseLineTitle(), "体育");
  EXPECT_EQ(ids(got->mediaList()), (std::vector<std::string>{"lv301", "lv302", "live02"}));
  EXPECT_EQ(calls("nowProgram").back().params.at("liveid"), "lv301,lv302,live02");

  // Without programmes on air the channels come as the page lists them.
  server->faults().add({.f = "nowProgram", .body = "<html>"});
  // Needed before the second request: the wait below ends once `got` is set, and the tag left from
  // the first request would end it at once.
  got.reset();
  model->requestTabsDataBySelectTab(
      1, [&](const std::shared_ptr<MediaSectionInfo>& tag) { got = tag; },
      [](const std::optional<ServiceError>&) { ADD_FAILURE(); });
  ASSERT_TRUE(runUntil([&] { return got != nullptr; }, 10));
  EXPECT_EQ(titles(got->mediaList()), (std::vector<std::string>{"江城都市", "湖光经济", "少儿频道", "山城影视"}));
  // With the programme request failed, the start time comes from the page's own entry. Just its
  // length is compared, 19 characters, which is enough to show a full date and time.
  EXPECT_EQ(got->mediaList()[0]->startTime()->size(), std::string("yyyy-MM-dd HH:mm:ss").size());
}

TEST_F(LiveViewModelTest, AOneTabPageHasTheBannerAndNoTags) {
  // Queued twice because the model asks for the page twice, and each queued reply serves a single
  // request.
  answerOnce("getNewCPSIndex", standin::okReply({{"tabs", fnd::Json::array({{{"name", "焦点"}, {"path", "/kv"}}})}}));
  answerOnce("getNewCPSIndex", standin::okReply({{"tabs", fnd::Json::array({{{"name", "焦点"}, {"path", "/kv"}}})}}));
  LiveViewModel model;
  const Page page = loadPage(model);
  ASSERT_TRUE(page.dictionary);
  EXPECT_EQ(std::any_cast<std::shared_ptr<MediaSectionInfo>>(page.dictionary->at("lkv"))->sectionPath(), "/kv");
  EXPECT_TRUE(std::any_cast<LiveViewModel::TagList>(page.dictionary->at("ltags")).empty());
  // There was no tag 0 to load: that is the tag's failure, not the page's.
  auto tagError = std::any_cast<std::optional<ServiceError>>(page.dictionary->at("ltagerror"));
  ASSERT_TRUE(tagError);
  EXPECT_EQ(tagError->localizedDescription, "无数据");
  // Two page requests and no third one: with no tag 0 there is no path to ask for, and without
  // channels there is nothing to ask about programmes on air.
  EXPECT_EQ(calls("getNewCPSIndex").size(), 2u);
  EXPECT_TRUE(calls("nowProgram").empty());
}

// A first page without tabs fails, so that whoever waits for it stops waiting; so does a second
// page without a list of tabs. A failed page request passes the service's error on.
TEST_F(LiveViewModelTest, APageWithoutTabsFails) {
  struct Case {
    const char* name;
    std::vector<fnd::Json> replies;
    long long code;
    std::string text;
    std::size_t requests;
  };
  // Two tabs are enough for the first reply to be accepted, so the "second without tabs" case gets
  // as far as the second request before it fails.
  const fnd::Json two = fnd::Json::array({{{"name", "焦点"}}, {{"name", "卫视"}}});
  for (const Case& c : {Case{"no tabs", {standin::okReply({{"areaName", "直播"}})}, 0, "无数据", 1},
                        Case{"empty tabs", {standin::okReply({{"tabs", fnd::Json::array()}})}, 0, "无数据", 1},
                        Case{"tabs not a list", {standin::okReply({{"tabs", "卫视"}})}, 0, "无数据", 1},
                        Case{"second without tabs", {standin::okReply({{"tabs", two}}), standin::okReply()}, 0,
                             "无数据", 2},
                        Case{"service error", {standin::errorReply(712, "栏目不存在")}, 712, "栏目不存在", 1}}) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    // The replies are used up in the order they are queued, so in a case with two of them the
    // first answers the first page request.
    for (const auto& reply : c.replies) answerOnce("getNewCPSIndex", reply);
    LiveViewModel model;
    const Page page = loadPage(model);
    EXPECT_TRUE(page.failed);
    ASSERT_TRUE(page.error);
    EXPECT_EQ(page.error->code, c.code);
    EXPECT_EQ(page.error->localizedDescription, c.text);
    // Also holds when the first reply had tabs and the second did not: a failed page leaves no
    // half-filled tag list behind.
    EXPECT_TRUE(model.tagsArray().empty());
    // Lets a stray follow-up request reach the journal before the count. In the cases that expect
    // 1, the model must stop after the first reply.
    settle();
    EXPECT_EQ(server->journal().entries().size(), c.requests);
  }
}

// When the chosen tag's channels fail, the page still comes, with the tag's error beside it.
TEST_F(LiveViewModelTest, AFailedTagStillDeliversThePage) {
  // One handler has to serve several requests, since this load sends the page path twice and the
  // tag's path once. It chooses by path: the page gets two tabs, and any other path gets the 501
  // error.
  server->faults().add({.ac = "index", .times = 0, .handler = [](const standin::ServiceCall& call, standin::ServerState&) {
                          if (call.param("path") == kTabsPath)
                            return standin::okReply(
                                {{"tabs", fnd::Json::array({{{"name", "焦点"}}, {{"name", "卫视"}, {"path", "/ws"}}})}});
                          return standin::errorReply(501, "频道列表维护中");
                        }});
  auto model = std::make_shared<LiveViewModel>();
  const Page page = loadPage(*model);
  ASSERT_TRUE(page.dictionary);
  ASSERT_EQ(std::any_cast<LiveViewModel::TagList>(page.dictionary->at("ltags")).size(), 1u);
  auto tagError = std::any_cast<std::optional<ServiceError>>(page.dictionary->at("ltagerror"));
  ASSERT_TRUE(tagError);
  EXPECT_EQ(tagError->code, 501);
  EXPECT_EQ(tagError->localizedDescription, "频道列表维护中");
  // The tag itself stays in the model with no channels, so it can still be shown and requested
  // again.
  EXPECT_TRUE(model->tagsArray()[0]->mediaList().empty());
}

TEST_F(LiveViewModelTest, RepliesAfterTheModelIsGoneAreDropped) {
  int called = 0;
  auto model = std::make_shared<LiveViewModel>();
  model->requestData([&](const std::any&) { ++called; }, [&](const std::optional<ServiceError>&) { ++called; });
  model.reset();
  ASSERT_TRUE(runUntil([&] { return !calls("getNewCPSIndex").empty(); }, 10));
  waitForReplies();
  EXPECT_EQ(called, 0);
  // A living model would send the page request a second time after the first reply. The count of 1
  // shows that the dropped reply does not continue the chain either.
  EXPECT_EQ(calls("getNewCPSIndex").size(), 1u);
}

// Neither a failure of the page nor any reply of the other requests reaches the blocks of an
// owner that is gone with its model.
TEST_F(LiveViewModelTest, NoBlockRunsAfterTheModelIsGone) {
  struct Case {
    const char* name;
    const char* f;
    std::function<void(LiveViewModel&, int&)> start;
  };
  // Makes a block that accepts whatever arguments it is given, so one helper fits the success and
  // failure blocks of all three requests. It counts through a reference to the loop's `called`,
  // which outlives the model.
  const auto count = [](int& called) { return [&called](const auto&...) { ++called; }; };
  const std::vector<Case> cases{
      {"page fails", "getNewCPSIndex",
       [&](LiveViewModel& m, int& called) {
         answerOnce("getNewCPSIndex", standin::errorReply(712, "栏目不存在"));
         m.requestData(count(called), count(called));
       }},
      {"tag fails", "getNewCPSIndex",
       [&](LiveViewModel& m, int& called) {
         answerOnce("getNewCPSIndex", standin::errorReply(501, "频道列表维护中"));
         // The tag is put in by hand so that a request is really sent. Without it the call would
         // fail at once for a missing tag, and the block would run while the model is still alive.
         auto tag = std::make_shared<MediaSectionInfo>();
         tag->setSectionPath(std::string("/ws"));
         m.tagsArray().push_back(tag);
         m.requestTabsDataBySelectTab(0, count(called), count(called));
       }},
      {"time line", "getIndex",
       [&](LiveViewModel& m, int& called) { m.requestTimeBaseLineDataByDate(1, count(called), count(called)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    int called = 0;
    auto model = std::make_shared<LiveViewModel>();
    c.start(*model, called);
    // Happens before the loop has run again, so the reply can arrive only after the model is gone.
    model.reset();
    ASSERT_TRUE(runUntil([&] { return !calls(c.f).empty(); }, 10));
    waitForReplies();
    EXPECT_EQ(called, 0);
  }
}

// ---- the time line

class LiveTimeLineTest : public LiveViewModelTest {
 protected:
  // Fixes the zone and the moment for the day tests. At 00:30 in Beijing it is still 16:30 on 28
  // February in UTC, so a date taken in the wrong zone would be a day early and the date checks
  // would catch it.
  void SetUp() override {
    LiveViewModelTest::SetUp();
    fnd::DateFormat::setDeviceZone("Asia/Shanghai");
    useManualClock(1772296200);  // 2026-03-01 00:30 in Beijing
  }
  // Runs one time-line request to its end. An empty result means failure; the error, if the caller
  // wants it, goes out through the pointer. An empty channel list would still count as a success.
  std::optional<LiveViewModel::ChannelList> load(LiveViewModel& model, int day,
                                                 std::optional<ServiceError>* error = nullptr) {
    std::optional<LiveViewModel::ChannelList> got;
    bool failed = false;
    model.requestTimeBaseLineDataByDate(
        day, [&](const LiveViewModel::ChannelList& channels) { got = channels; },
        [&](const std::optional<ServiceError>& e) {
          failed = true;
          if (error) *error = e;
        });
    EXPECT_TRUE(runUntil([&] { return got || failed; }, 10));
    return got;
  }
};

TEST_F(LiveTimeLineTest, DayTypesChooseTheDate) {
  struct Case {
    int type;
    const char* date;
  };
  // Types 0, 1 and 2 are yesterday, today and tomorrow. Yesterday crosses back into February, from
  // 20260301 to 20260228, and a type outside the range, here 5, falls back to today.
  for (const Case& c : {Case{0, "20260228"}, Case{1, "20260301"}, Case{2, "20260302"}, Case{5, "20260301"}}) {
    SCOPED_TRACE(c.type);
    LiveViewModel model;
    ASSERT_TRUE(load(model, c.type));
    const auto asked = calls("getLiveChannelPrograms");
    // Calls add up over the loop, so the request of the current case is the last one.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().params.at("date"), c.date);
  }
}

TEST_F(LiveTimeLineTest, ChannelsGetTheirProgrammesOfTheDay) {
  LiveViewModel model;
  const auto channels = load(model, LiveViewModel::kToday);
  ASSERT_TRUE(channels);
  const auto index = calls("getIndex");
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index[0].params.at("path"), "/clt4/home/clt4/zb/zbv201307/tj/index.json");
  EXPECT_EQ(index[0].params.at("type"), "omspath");
  EXPECT_EQ(index[0].params.at("lan"), "1");
  EXPECT_EQ(calls("getLiveChannelPrograms")[0].params.at("liveids"), "live01,live02,live03,lv201,lv202");

  ASSERT_EQ(channels->size(), 5u);
  const auto& live01 = *(*channels)[0];
  EXPECT_EQ(live01.title(), "综合频道");
  // The time line leaves covers as sent, so this full address is what the index reply itself
  // carries.
  EXPECT_EQ(live01.pic_url(), server->baseUrl() + "/images/logo1.png");
  EXPECT_EQ(live01.liveCategory(), "央视");
  EXPECT_EQ(live01.liveCategoryId(), "1");
  ASSERT_EQ(live01.liveList().size(), 12u);
  // The recorded programme of 07:00 sits in its slot with the id of its replay.
  const auto& morning = *live01.liveList()[3];
  EXPECT_EQ(morning.pid(), "live01p01");
  EXPECT_EQ(morning.liveId(), "live01");
  // Slots are two hours long and twelve of them fill the day, so index 3 starts at 06:00 and lasts
  // 7200 seconds. It contains the programme of 07:00.
  EXPECT_EQ(morning.startTime(), "2026-03-01 06:00:00");
  EXPECT_EQ(morning.endTime(), "2026-03-01 08:00:00");
  EXPECT_EQ(morning.duration(), "7200");
  EXPECT_EQ(morning.state(), "0");
  EXPECT_FALSE(morning.isRecord());
  // The picture and the product come from the channel, so a programme can be opened without going
  // back to its channel.
  EXPECT_EQ(morning.pic_url(), live01.pic_url());
  EXPECT_EQ(morning.productID(), "1000");
  const auto& midnight = *live01.liveList()[0];
  // The clock stands at 00:30, inside the first slot, so this programme is the one playing; the
  // 06:00 slot above has state "0".
  EXPECT_EQ(midnight.state(), "1");
  EXPECT_TRUE(midnight.isPlay());
  EXPECT_EQ((*channels)[3]->liveList()[0]->pid(), "lv201-1");
}

// Programmes go to the channels by position; answers past the channels are left out, and a
// channel without an answer has no programmes.
TEST_F(LiveTimeLineTest, ProgrammesAreMatchedByPosition) {
  const auto day = [](const char* title) {
    // Each flag is sent in a different form: a null isedit reads as false, while isrecord as the
    // text "1" and isplay as a JSON true both read as true. The number 60 becomes the text "60".
    return fnd::Json{{"programs", fnd::Json::array({{{"title", title}, {"duration", 60}, {"isedit", nullptr},
                                                     {"isrecord", "1"}, {"isplay", true}}})}};
  };
  struct Case {
    const char* name;
    fnd::Json info;
    std::vector<std::vector<std::string>> programmes;
  };
  for (const Case& c :
       {Case{"more answers", fnd::Json::array({day("a"), day("b"), day("c"), day("d"), day("e"), day("f"), day("g")}),
             {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}}},
        Case{"fewer answers", fnd::Json::array({day("a"), day("b")}), {{"a"}, {"b"}, {}, {}, {}}},
        Case{"no info", nullptr, {{}, {}, {}, {}, {}}},
        Case{"an answer without programmes", fnd::Json::array({fnd::Json::object(), day("b")}), {{}, {"b"}, {}, {}, {}}}}) {
    SCOPED_TRACE(c.name);
    answerOnce("getLiveChannelPrograms", standin::okReply({{"info", c.info}}));
    LiveViewModel model;
    const auto channels = load(model, LiveViewModel::kToday);
    ASSERT_TRUE(channels);
    std::vector<std::vector<std::string>> got;
    for (const auto& channel : *channels) {
      // Added before the programmes are read, so a channel without any still takes its place in
      // the comparison as an empty list.
      got.emplace_back();
      for (const auto& p : channel->liveList()) {
        got.back().push_back(p->title().value_or(""));
        EXPECT_EQ(p->duration(), "60");
        EXPECT_FALSE(p->isEdit());
        EXPECT_TRUE(p->isRecord());
        EXPECT_TRUE(p->isPlay());
      }
    }
    EXPECT_EQ(got, c.programmes);
  }
}

TEST_F(LiveTimeLineTest, EitherFailureIsPassedOn) {
  // The two requests run one after the other. In the first round the index fails; in the second
  // the index succeeds and the programmes request fails. The caller sees the same error in both.
  for (const char* f : {"getIndex", "getLiveChannelPrograms"}) {
    SCOPED_TRACE(f);
    answerOnce(f, standin::errorReply(650, "节目单维护中"));
    LiveViewModel model;
    model.setSjzPath("/clt4/home/clt4/zb/zbv201307/tj/index.json");
    std::optional<ServiceError> error;
    // An empty result is the expected outcome here. The code and text checked below are the
    // service's own, passed on unchanged.
    EXPECT_FALSE(load(model, LiveViewModel::kYesterday, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 650);
    EXPECT_EQ(error->localizedDescription, "节目单维护中");
  }
}

}  // namespace
