// The live functions of the stand-in that read no data file of the client's: the programmes of
// a day, and the server URLs that content pages give for its own pictures.
#include <fstream>

#include "tests/standin/StandinFixture.hpp"

namespace standin_test {
namespace {

using LiveProgramsTest = StandinFixture;

std::string programsTarget(const std::string& date, const std::string& ids) {
  // The query puts `f` before the date, the signed text the date before `f`, as sorting by name
  // requires. An empty date leaves the parameter out of both, which gives the call without a date
  // used below.
  std::string query = "ac=program&f=getLiveChannelPrograms";
  std::string sorted = "ac=program";
  if (!date.empty()) sorted += "&date=" + date;
  sorted += "&f=getLiveChannelPrograms";
  if (!date.empty()) query += "&date=" + date;
  query += "&liveids=" + ids;
  sorted += "&liveids=" + ids;
  return signedTarget("/cpms/Internet", query, sorted);
}

TEST_F(LiveProgramsTest, ADayOfProgrammesPerChannelInTheOrderAsked) {
  // The empty id between the two commas yields no entry, and "b" stays ahead of "a": the answer
  // follows the request and is not sorted.
  fnd::Json reply = getJson(programsTarget("20260301", "b,,a"));
  ASSERT_EQ(reply.value("code", -1), 0);
  ASSERT_EQ(reply["info"].size(), 2u);
  EXPECT_EQ(reply["info"][0]["liveid"], "b");
  EXPECT_EQ(reply["info"][1]["liveid"], "a");
  const fnd::Json& day = reply["info"][1]["programs"];
  ASSERT_EQ(day.size(), 12u);
  EXPECT_EQ(day[0]["starttime"], "2026-03-01 00:00:00");
  EXPECT_EQ(day[11]["endtime"], "2026-03-02 00:00:00");
  // Together with the two midnights checked above, this shows that the twelve programmes fill the
  // day with no gap or overlap.
  for (std::size_t i = 1; i < day.size(); ++i) EXPECT_EQ(day[i]["starttime"], day[i - 1]["endtime"]);
  // Programme numbers count from one, so index 4 is "a-5".
  EXPECT_EQ(day[4]["pid"], "a-5");
  EXPECT_EQ(day[4]["liveid"], "a");

  // No date at all, a date not written as eight digits, and eight digits that name a month 13.
  for (const auto& target : {programsTarget("", "a"), programsTarget("2026-3-1", "a"), programsTarget("20261301", "a")}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(getJson(target).value("code", -1), 4050);
  }
}

TEST_F(LiveProgramsTest, ContentPagesGiveTheServersOwnPicturesAsUrls) {
  // The temporary stream closes with this statement, so the page is on disk before it is
  // requested.
  std::ofstream(data_ / "index/pages/live.json")
      << R"({"data":[{"cover":"/images/logo.png"},{"cover":"images/logo.png"},{"cover":"http://x/images/l.png"}]})";
  fnd::Json reply = getJson(signedTarget("/cpms/Internet", "ac=index&f=getIndex&path=/pages/live.json",
                                         "ac=index&f=getIndex&path=/pages/live.json"));
  ASSERT_EQ(reply.value("code", -1), 0);
  // Only the cover that starts with "/" gains the server's base URL. A relative one and a complete
  // URL pass through unchanged.
  EXPECT_EQ(reply["data"][0]["cover"], server_->baseUrl() + "/images/logo.png");
  EXPECT_EQ(reply["data"][1]["cover"], "images/logo.png");
  EXPECT_EQ(reply["data"][2]["cover"], "http://x/images/l.png");
}

}  // namespace
}  // namespace standin_test
