// The play-information request over real HTTP: what each play type sends and the page it
// builds, tickets that name no id, and the play types that have no request.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "src/model/MediaInfo.hpp"
#include "tests/src/player/PlayModelFixture.hpp"

namespace playt {
namespace {

using Params = std::map<std::string, std::string>;

// What the service client adds to every request.
const std::set<std::string> kClientKeys = {"appid",      "devid",      "channelID", "token",
                                           "clienttype", "accessType", "iosid"};

// The parameters of the call without the ones the service client adds.
Params ownParams(const standin::JournalEntry& call) {
  // Filtering goes by key alone, whatever the value, so the remainder can be compared as a whole
  // map: a parameter missing from the call or an unexpected extra one both show as a difference.
  Params own;
  for (const auto& [key, value] : call.params)
    if (!kClientKeys.count(key)) own[key] = value;
  return own;
}

// Builds a content record holding just the two ids. std::nullopt leaves an id absent while "" sets
// an empty one; the refusal test needs both forms.
std::shared_ptr<MediaInfo> record(std::optional<std::string> liveId, std::optional<std::string> contentID) {
  auto made = std::make_shared<MediaInfo>();
  made->setLiveId(std::move(liveId));
  made->setContentID(std::move(contentID));
  return made;
}

// Which details request has to follow the page. None means the page call is the only one; the
// other two expect a second call, and they differ in the tail of its otherAttrs and in whether
// credits come back.
enum class Details { None, Portrait, Landscape };

// One row of the table: the play type and ticket that go in, the parameters that must go out, and
// the page that must come back.
struct Case {
  std::string name;
  long playType;
  std::shared_ptr<VCAirPortTicket> ticket;
  // Compared for equality, so a row has to list every own parameter, including fixed ones such as
  // pcode.
  Params sent;  // the play-information call's own parameters
  // The page.
  std::string title;
  // In the order of the page's list, so a reordered reply fails as well as a missing quality.
  std::vector<std::string> qualityIds;
  std::string streamPath;  // of the first stream, on the stand-in
  // Must be set whenever details is not None, because the check of the second request dereferences
  // it to get the expected contentid.
  std::optional<std::string> contentId;
  // Set only for the live programme, whose ticket names two ids: "live02" becomes the content id
  // and the extra url "live02p01" becomes this one.
  std::optional<std::string> currentPid;
  Details details;
  // A path that is appended to the server's base URL. It is not read when details is None.
  std::string picturePath;  // of the details
};

// Changes the ticket it is given and hands the same pointer back, so a row of a table can build
// its ticket in one expression.
std::shared_ptr<VCAirPortTicket> withRecord(std::shared_ptr<VCAirPortTicket> ticket,
                                            std::shared_ptr<MediaInfo> mediaInfo) {
  ticket->setMediaInfo(std::move(mediaInfo));
  return ticket;
}

// Adds nothing to the fixture; the name groups these tests into a suite, which gets its own server
// start and stop.
class PlayInfoTest : public PlayModelFixture {};

// Runs each row through one request and checks both ends: the calls in the journal and the page
// handed to the finished block. For "on-demand programme", ticket zv1001 gives a mobilePlayInfo
// call with contentid zv1001, then a pinfo call for the same id, and a page with three streams and
// portrait details.
TEST_F(PlayInfoTest, EachPlayTypeSendsItsRequestAndBuildsThePage) {
  // The part both details forms share. The repeated names belong to the expected text, since the
  // parameter is compared character for character, and the closing comma lets the form's own tail
  // be appended directly.
  const std::string onDemandAttrs =
      "contentId,productId,seriescount,playcount,guests,releasyear,categoryName,subcategoryName,"
      "averageScoreValue,description,cast,contenttype,averageScoreValue,recommendations,contenttype,";
  const std::vector<Case> cases = {
      {"live channel",
       0,
       ticket("live01"),
       Params{{"ac", "play"},
              {"f", "mobileLivePlayInfo"},
              {"pcode", "4"},
              {"liveid", "live01"},
              {"protocols", "0,1"}},
       "综合频道 General Channel",
       {"2", "8"},
       "/media/live/index.m3u8",
       "live01",
       std::nullopt,
       Details::None,
       ""},
      {"on-demand programme",
       1,
       ticket("zv1001"),
       Params{{"ac", "play"},
              {"freeflag", "1"},
              {"f", "mobilePlayInfo"},
              {"pcode", "4"},
              {"contentid", "zv1001"},
              {"plat", "32"}},
       "山海之间 Between Mountains and Sea",
       {"2", "8", "16"},
       "/media/short.mp4",
       "zv1001",
       std::nullopt,
       Details::Portrait,
       "/images/poster1.png"},
      {"live programme",
       2,
       ticket("live02", "live02p01"),
       Params{{"ac", "play"},
              {"freeflag", "1"},
              {"f", "mobileScheduleInfo"},
              {"pcode", "4"},
              {"liveid", "live02"},
              {"contentid", "live02p01"},
              {"protocols", "0,1"}},
       "晨间新闻 Morning News",
       {"2", "4096"},
       "/media/long.mp4",
       "live02",
       "live02p01",
       Details::None,
       ""},
      {"download information",
       4,
       ticket("zv1003"),
       Params{{"ac", "play"}, {"f", "DownLoadInfo"}, {"pcode", "4"}, {"contentid", "zv1003"}, {"plat", "32"}},
       "江南小馆 A Small Kitchen in Jiangnan",
       {"2", "8", "16"},
       "/media/short.mp4",
       "zv1003",
       std::nullopt,
       Details::Landscape,
       "/images/banner3.png"},
      // A ticket without url sends the id its content record carries for the play type.
      {"on-demand programme by its record",
       1,
       withRecord(ticket(std::nullopt), record("live01", "zv1002")),
       Params{{"ac", "play"},
              {"freeflag", "1"},
              {"f", "mobilePlayInfo"},
              {"pcode", "4"},
              {"contentid", "zv1002"},
              {"plat", "32"}},
       "星河旅人 Star River Traveller",
       {"2", "8", "16"},
       "/media/short.mp4",
       "zv1002",
       std::nullopt,
       Details::Portrait,
       "/images/poster2.png"},
      {"live channel by its record",
       0,
       withRecord(ticket(""), record("live03", "zv1002")),
       Params{{"ac", "play"},
              {"f", "mobileLivePlayInfo"},
              {"pcode", "4"},
              {"liveid", "live03"},
              {"protocols", "0,1"}},
       "少儿频道 Kids Channel",
       {"2", "8"},
       "/media/live/index.m3u8",
       "live03",
       std::nullopt,
       Details::None,
       ""},
      // The ticket's own url wins over its record's ids.
      {"url before the record",
       1,
       withRecord(ticket("zv1004"), record(std::nullopt, "zv1002")),
       Params{{"ac", "play"},
              {"freeflag", "1"},
              {"f", "mobilePlayInfo"},
              {"pcode", "4"},
              {"contentid", "zv1004"},
              {"plat", "32"}},
       "晨光列车 Morning Light Train",
       {"2", "8", "16"},
       "/media/short.mp4",
       "zv1004",
       std::nullopt,
       Details::Portrait,
       "/images/poster4.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The server outlives the row, so without this seen[0] would be a call of an earlier row.
    server->journal().clear();

    PageOutcome out = requestPage(c.playType, c.ticket);

    // An assertion and not an expectation, because the page pointer is dereferenced below. It ends
    // the whole test, so later rows do not run after such a failure.
    ASSERT_EQ(out.failed, 0) << (out.error ? out.error->localizedDescription : "");
    ASSERT_EQ(out.finished, 1);
    auto seen = calls();
    // The page call comes first and the details call second; the indexes below rely on this count.
    ASSERT_EQ(seen.size(), c.details == Details::None ? 1u : 2u);
    EXPECT_EQ(seen[0].path, "/cpms/Internet");
    EXPECT_EQ(ownParams(seen[0]), c.sent);

    const auto& page = *out.result;
    EXPECT_EQ(page.title(), c.title);
    EXPECT_EQ(page.contentId(), c.contentId);
    EXPECT_EQ(page.currentPid(), c.currentPid);
    std::vector<std::string> qualityIds;
    // A stream without an id still adds an entry, so it shows as a mismatch at its place in the
    // list.
    for (const auto& stream : page.qualityVideoList()) qualityIds.push_back(stream->quaityId().value_or("?"));
    EXPECT_EQ(qualityIds, c.qualityIds);
    ASSERT_FALSE(page.qualityVideoList().empty());
    EXPECT_EQ(page.qualityVideoList()[0]->playUrl(), server->baseUrl() + c.streamPath);
    EXPECT_TRUE(page.qualityVideoList()[0]->duration().has_value());

    // With no details there is just one call, so the row has to end here, before seen[1] is read.
    if (c.details == Details::None) {
      EXPECT_EQ(page.detailsVideoInfo(), nullptr);
      continue;
    }
    const bool portrait = c.details == Details::Portrait;
    // The details request takes its id from the page's content id. Portrait rows ask for imgM7 and
    // the credits, landscape rows for himgM7 and length only.
    EXPECT_EQ(ownParams(seen[1]),
              (Params{{"ac", "program"},
                      {"f", "pinfo"},
                      {"pcode", "4"},
                      {"contentid", *c.contentId},
                      {"lan", "1"},
                      {"eggpain", "true"},
                      {"orderby", "createtime"},
                      {"otherAttrs", onDemandAttrs + (portrait ? "imgM7,length,director,host,updatetime,"
                                                                 "originalcountry,ismulti,clickparam"
                                                               : "himgM7,length")},
                      {"pno", "1"},
                      {"psize", "1000"},
                      {"ptype", "1"}}));
    ASSERT_NE(page.detailsVideoInfo(), nullptr);
    const VideoInfo& details = *page.detailsVideoInfo();
    EXPECT_EQ(details.contentId(), c.contentId);
    EXPECT_EQ(details.picURL(), server->baseUrl() + c.picturePath);
    EXPECT_TRUE(details.description().has_value());
    // Only the portrait form carries the credits.
    EXPECT_EQ(details.director().has_value(), portrait);
  }
}

// The canned reply mixes JSON numbers and strings to pin the conversion: channelid 77 reads "77",
// length 1800 reads "1800" and the stream's 45.5 keeps its fraction. playLimit is the exception,
// as the string "1" becomes true.
TEST_F(PlayInfoTest, APageFieldsComeFromTheReplyAsText) {
  // Keyed to the function that play type 0 calls, so this body answers the request below.
  server->faults().add({.f = "mobileLivePlayInfo",
                        .body = R"({"code":0,"info":{"title":"夜间频道","addtime":"2026-12-01 00:00:00",
                          "channelid":77,"tags":"直播","productid":"pk09","length":1800,"playLimit":"1",
                          "videos":[{"length":45.5,"playUrl":"http://cdn.example/a.m3u8","quality":"高清",
                          "qualityid":8,"vid":"v1"}]}})"});

  PageOutcome out = requestPage(0, ticket("live09"));

  ASSERT_EQ(out.finished, 1);
  const auto& page = *out.result;
  EXPECT_EQ(page.addTime(), "2026-12-01 00:00:00");
  EXPECT_EQ(page.channelid(), "77");
  EXPECT_EQ(page.tags(), "直播");
  EXPECT_EQ(page.producetId(), "pk09");
  EXPECT_EQ(page.lengthss(), "1800");
  EXPECT_TRUE(page.playLimit());
  ASSERT_EQ(page.qualityVideoList().size(), 1u);
  const VideoInfo& stream = *page.qualityVideoList()[0];
  EXPECT_EQ(stream.duration(), "45.5");
  EXPECT_EQ(stream.playUrl(), "http://cdn.example/a.m3u8");  // played as it came
  EXPECT_EQ(stream.qualityName(), "高清");
  EXPECT_EQ(stream.quaityId(), "8");
  EXPECT_EQ(stream.vid(), "v1");
}

// Each refusal has to reach the failed block inside the call itself, with code -1, and leave the
// journal empty.
TEST_F(PlayInfoTest, ATicketWithoutAnIdOrAPlayTypeWithoutARequestFailsAtOnceAndSendsNothing) {
  struct Refused {
    std::string name;
    long playType;
    std::shared_ptr<VCAirPortTicket> ticket;
  };
  // The rows cover absent and empty ids separately, on the ticket and on its record, then a
  // missing ticket, then play types that are refused even though the ticket has a url.
  const std::vector<Refused> cases = {
      {"no ids at all", 1, ticket(std::nullopt)},
      {"empty url, no record", 0, ticket("")},
      {"a record with empty ids", 1, withRecord(ticket(std::nullopt), record("", ""))},
      // The record's content id is not a live id.
      {"live channel whose record has only a content id", 0,
       withRecord(ticket(std::nullopt), record(std::nullopt, "zv1001"))},
      {"no ticket", 1, nullptr},
      {"downloaded file", 3, ticket("/Documents/Download/zv1001.mp4")},
      {"unknown play type", 5, ticket("zv1001")},
      {"negative play type", -1, ticket("zv1001")},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    PageOutcome out;
    // The model is called directly here because requestPage turns the run loop before it returns,
    // which would hide whether the block ran at once.
    VideoPlayModel model;

    model.requestDataByType(c.playType, c.ticket, finishedInto(out), failedInto(out));

    EXPECT_EQ(out.failed, 1) << "at once, before the run loop turns";
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(out.error->code, -1);
    EXPECT_EQ(out.error->localizedDescription, "数据错误");
    // Counting again after the loop has turned catches a second, late answer or a request that was
    // sent after all.
    waitUntilIdle();
    EXPECT_EQ(out.finished, 0);
    EXPECT_EQ(out.failed, 1);
    EXPECT_TRUE(calls().empty());
  }

  // The send step on its own, without parameters or URL.
  PageOutcome out;
  VideoPlayModel model;
  // Both optional arguments are empty, so this step has to refuse by itself, without relying on
  // the check in requestDataByType.
  model.fetchMeidaInfoByType(3, std::nullopt, std::nullopt, ticket("zv1001"), finishedInto(out),
                             failedInto(out));
  EXPECT_EQ(out.failed, 1);
  waitUntilIdle();
  EXPECT_EQ(out.finished, 0);
  EXPECT_TRUE(calls().empty());
}

// The ticket has no extra url, and the parameter must still be sent with an empty value. Looking
// it up with at() throws if the key was left out, so omission fails the test too.
TEST_F(PlayInfoTest, ALiveProgrammeWithoutProgrammeIdSendsAnEmptyOne) {
  PageOutcome out = requestPage(2, ticket("live01"));

  auto seen = calls();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].params.at("contentid"), "");
  // The stand-in knows no such programme.
  EXPECT_EQ(out.finished, 0);
  ASSERT_EQ(out.failed, 1);
  EXPECT_EQ(out.error->code, 4041);
}

// The service answers, but with a non-zero code: its code and msg become the error, and the same
// text is shown in the window.
TEST_F(PlayInfoTest, AFailedPlayInformationReachesTheFailedBlockOnceAndShowsItsText) {
  server->faults().add({.f = "mobilePlayInfo", .body = R"({"code":5,"msg":"服务器忙"})"});

  PageOutcome out = requestPage(1, ticket("zv1001"));

  EXPECT_EQ(out.finished, 0);
  ASSERT_EQ(out.failed, 1);
  EXPECT_EQ(out.error->code, 5);
  EXPECT_EQ(out.error->localizedDescription, "服务器忙");
  EXPECT_EQ(calls().size(), 1u) << "no details without a page";
  auto huds = windowHuds();
  ASSERT_EQ(huds.size(), 1u);
  EXPECT_EQ(huds[0]->labelText(), "服务器忙");
  EXPECT_EQ(huds[0]->mode(), ui::ProgressHUD::Mode::Text);
  // The manual clock brackets the message's one second: still there at 0.99 s, gone at 1.01 s.
  advance(0.99);
  EXPECT_EQ(windowHuds().size(), 1u);
  advance(0.02);
  EXPECT_TRUE(windowHuds().empty());
}

// The connection closes before a single byte of the reply. One journal entry shows that the
// request was not repeated, and only the presence of an error is checked, not its code.
TEST_F(PlayInfoTest, ACutConnectionReachesTheFailedBlockOnce) {
  server->faults().add({.f = "mobilePlayInfo", .closeAfterBytes = 0});

  PageOutcome out = requestPage(1, ticket("zv1001"));

  EXPECT_EQ(out.finished, 0);
  EXPECT_EQ(out.failed, 1);
  EXPECT_TRUE(out.error.has_value());
  EXPECT_EQ(calls().size(), 1u);
}

}  // namespace
}  // namespace playt
