#include <cctype>
#include <cstdio>
#include <fstream>

#include "tests/standin/StandinFixture.hpp"

namespace standin_test {
namespace {

using ContentTest = StandinFixture;

// A content-index request for `path` (given raw; sent encoded as %2F where it has "/").
std::string indexTarget(const std::string& path, const std::string& f = "getIndex_v2") {
  // The signature covers the raw path, while the wire carries "%2Fpages%2Fhome.json" for
  // "/pages/home.json". The query also has its parameters in another order than the signed text,
  // so the server has to decode and sort them before it checks the signature.
  std::string wire;
  for (char c : path) wire += c == '/' ? std::string("%2F") : std::string(1, c);
  return signedTarget("/cpms/Internet", "f=" + f + "&path=" + wire + "&ac=index",
                      "ac=index&f=" + f + "&path=" + path);
}

TEST_F(ContentTest, AnswersTheIndexFileNamedByThePath) {
  fnd::Json reply = getJson(indexTarget("/pages/home.json"));
  EXPECT_EQ(reply.value("code", -1), 0);
  EXPECT_EQ(reply.value("areaName", ""), "测试首页");
  EXPECT_EQ(reply["data"][0]["path"], "/pages/a.json");
  // Without its leading "/", and through another function of the group, the same page.
  EXPECT_EQ(getJson(indexTarget("pages/home.json", "getIndex")).value("areaName", ""), "测试首页");
  EXPECT_EQ(getJson(indexTarget("/pages/none.json")).value("code", -1), 4041);
}

TEST_F(ContentTest, RefusesIndexPathsThatLeaveTheIndexFolder) {
  // The link index/up leads back to the data folder, so "/up/secret.json" leaves the index folder
  // without any ".." in it. A check of the path's text alone would let it through; the link has to
  // be resolved first.
  fs::create_directory_symlink(data_, data_ / "index" / "up");
  for (const char* path :
       {"../secret.json", "/pages/../../secret.json", "/up/secret.json", "..\\secret.json"}) {
    SCOPED_TRACE(path);
    fnd::Json reply = getJson(indexTarget(path));
    EXPECT_EQ(reply.value("code", -1), 4030);
    // A refusal code with the file's content beside it would still be a leak, so the content is
    // looked for as well.
    EXPECT_FALSE(reply.contains("secret"));
  }
}

TEST_F(ContentTest, ServesFilesWithByteRanges) {
  struct Case {
    const char* range;
    int status;
    std::string contentRange;
    std::string body;
  };
  // The file has ten bytes, 0 to 9. "-3" means the last three, 7 to 9; "-30" asks for more than
  // there is and gets all ten, still as a 206. An end past the file is cut to 9, but a start at 10
  // has no byte to give and answers 416 with the bare size.
  const Case cases[] = {
      {nullptr, 200, "", "0123456789"},
      {"bytes=2-5", 206, "bytes 2-5/10", "2345"},
      {"bytes=7-", 206, "bytes 7-9/10", "789"},
      {"bytes=-3", 206, "bytes 7-9/10", "789"},
      {"bytes=-30", 206, "bytes 0-9/10", "0123456789"},
      {"bytes=5-100", 206, "bytes 5-9/10", "56789"},
      {"bytes=10-", 416, "bytes */10", ""},
      {"bytes=0-1,4-5", 200, "", "0123456789"},  // several ranges: the whole file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range ? c.range : "no range");
    httplib::Headers headers;
    // A null range sends no header at all, which is a different request from one with an empty
    // Range.
    if (c.range) headers.emplace("Range", c.range);
    auto res = client_->Get("/images/digits.bin", headers);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    // A missing header reads as an empty string, so the empty entries in the table assert that no
    // Content-Range is sent.
    EXPECT_EQ(res->get_header_value("Content-Range"), c.contentRange);
    EXPECT_EQ(res->body, c.body);
  }
}

TEST_F(ContentTest, RefusesFilePathsOutsideTheDataFolderAndAnswers404ForMissingOnes) {
  // Leaving the data folder answers 403, apart from the 404 of a file that is merely missing.
  for (const char* path : {"/../secret.json", "/images/../../etc/passwd"}) {
    SCOPED_TRACE(path);
    auto res = client_->Get(path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);
  }
  auto res = client_->Get("/images/none.png");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
}

TEST_F(ContentTest, ServesTheGeneratedVideoInParts) {
  auto whole = client_->Get(standin::StandinServer::kSampleVideoPath);
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->status, 200);
  const std::string& avi = whole->body;
  ASSERT_GT(avi.size(), 100000u);
  EXPECT_EQ(avi.substr(0, 4), "RIFF");
  EXPECT_EQ(avi.substr(8, 4), "AVI ");
  std::uint32_t riffSize = 0;
  // The size is stored with its lowest byte first, so the loop runs from byte 7 down to byte 4.
  // Bytes 10 27 00 00 (hex) give 39 * 256 + 16 = 10000. The cast keeps bytes from 0x80 up from
  // counting as negative.
  for (int i = 3; i >= 0; --i) riffSize = riffSize * 256 + static_cast<unsigned char>(avi[4 + i]);
  // The RIFF size leaves out the eight bytes of the tag and of the size itself.
  EXPECT_EQ(riffSize + 8, avi.size());
  EXPECT_NE(avi.find("idx1"), std::string::npos);

  auto tail = client_->Get(standin::StandinServer::kSampleVideoPath, {{"Range", "bytes=1000-"}});
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->status, 206);
  EXPECT_EQ(tail->get_header_value("Content-Range"),
            "bytes 1000-" + std::to_string(avi.size() - 1) + "/" + std::to_string(avi.size()));
  EXPECT_EQ(tail->body, avi.substr(1000));
}

TEST_F(ContentTest, UnknownFunctionsAreRefused) {
  // An unknown group, an unknown function of a known group and a call without parameters share one
  // code. All of them are signed, so the signature check is not what refuses them.
  for (const auto& target : {signedTarget("/Internet", "ac=nosuch&f=x", "ac=nosuch&f=x"),
                             signedTarget("/Live", "ac=nosuch&f=x", "ac=nosuch&f=x"),
                             signedTarget("/Internet", "ac=login&f=nosuch", "ac=login&f=nosuch"),
                             signedTarget("/Internet", "", "")}) {
    SCOPED_TRACE(target);
    fnd::Json reply = getJson(target);
    EXPECT_EQ(reply.value("code", -1), 4040);
    EXPECT_NE(reply.value("msg", "").find("未知接口"), std::string::npos);
  }
}

// The sample content that ships with the stand-in: the home page parses, names its sections,
// and every relative cover in it is a file the stand-in serves.
TEST(StandinSampleData, HomePageCoversAreServed) {
  fs::path data = fs::path(ZEVO_SOURCE_DIR) / "tools/standin/data";
  // The secret "s" given here is the one signOf needs below. Port 0 lets the system choose a free
  // port, so port() is read after start().
  standin::StandinServer server(standin::Settings{"a", "s", "|"}, data);
  ASSERT_TRUE(server.start(0));
  httplib::Client client("127.0.0.1", server.port());
  std::string path = "/clt4/4G/2015mx7r/sfdsy/index.json";
  std::string wire = "ac=index&f=getIndex_v2&path=%2Fclt4%2F4G%2F2015mx7r%2Fsfdsy%2Findex.json";
  std::string sign = signOf("ac=index&f=getIndex_v2&path=" + path, "20240102030405", "s");
  auto res = client.Get("/cpms/Internet?" + wire + "&time=20240102030405&sign=" + sign);
  ASSERT_TRUE(res);
  auto page = fnd::json::parse(res->body);
  ASSERT_TRUE(page);
  EXPECT_EQ((*page)["code"], 0);
  ASSERT_TRUE((*page)["data"].is_array());
  int covers = 0;
  for (const auto& section : (*page)["data"]) {
    // A section without a list of items counts as empty and does not fail the test.
    for (const auto& item : section["data"].value("data", fnd::Json::array())) {
      std::string cover = item.value("cover", "");
      // rfind from position 0 tests for a prefix. Absolute covers are skipped, so the test needs
      // no other host.
      if (cover.empty() || cover.rfind("http", 0) == 0) continue;
      ++covers;
      auto image = client.Get("/" + cover);
      ASSERT_TRUE(image);
      EXPECT_EQ(image->status, 200) << cover;
      // A PNG file starts with the byte 0x89 and then the letters "PNG", hence the offset of one.
      EXPECT_EQ(image->body.substr(1, 3), "PNG") << cover;
    }
  }
  // Without this the test would pass on a page where the loop found no relative cover to check.
  EXPECT_GT(covers, 5);
}

}  // namespace
}  // namespace standin_test

namespace standin_test {
namespace {

// Every byte but letters and digits percent-encoded, as a client sends a parameter.
std::string encoded(const std::string& value) {
  std::string wire;
  // The bytes are taken as unsigned: isalnum is undefined for negative values, and "%02X" would
  // print a negative one with eight digits. "节" becomes "%E8%8A%82".
  for (unsigned char c : value) {
    if (std::isalnum(c)) {
      wire += static_cast<char>(c);
    } else {
      // Room for "%", two digits and the closing null.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      wire += hex;
    }
  }
  return wire;
}

// Play information of a page's items, whatever their ids hold, and the service's refusal (in
// its own words) for ids that no page serves.
TEST_F(ContentTest, PlayInformationOfServedItemsAndRefusalsOfOthers) {
  const std::string longId(2000, 'v');
  fnd::Json items = fnd::Json::array();
  for (const std::string& id : {std::string("a&b=c?d#e"), std::string("节目/一 号"), longId})
    items.push_back({{"title", "奇特编号"}, {"contentId", id}});
  items.push_back({{"title", "频道"}, {"liveId", "lv&x=1"}});
  // The stream is a temporary that closes at the end of this statement, so the page is complete on
  // disk before the first request.
  std::ofstream(data_ / "index/pages/odd.json") << fnd::Json{{"data", items}}.dump();

  struct Case {
    const char* f;
    const char* key;
    std::string id;
    bool plays;
  };
  // The refused ids include near misses: "a" is a mere beginning of a served id, "a&b=c?d#ee01" is
  // a served id with "e01" added, and the long one has one letter too many. The last case asks for
  // a served content id as a live id, which must not match.
  for (const Case& c : {Case{"mobilePlayInfo", "contentid", "a&b=c?d#e", true},
                        Case{"mobilePlayInfo", "contentid", "节目/一 号", true},
                        Case{"mobilePlayInfo", "contentid", longId, true},
                        Case{"DownLoadInfo", "contentid", "a&b=c?d#e", true},
                        Case{"mobileLivePlayInfo", "liveid", "lv&x=1", true},
                        Case{"mobilePlayInfo", "contentid", "a", false},
                        Case{"mobilePlayInfo", "contentid", "a&b=c?d#ee01", false},
                        Case{"mobilePlayInfo", "contentid", longId + "v", false},
                        Case{"mobilePlayInfo", "contentid", "../secret", false},
                        Case{"mobilePlayInfo", "contentid", "", false},
                        Case{"DownLoadInfo", "contentid", "nosuch", false},
                        Case{"mobileLivePlayInfo", "liveid", "lv", false},
                        Case{"mobileLivePlayInfo", "liveid", "a&b=c?d#e", false}}) {
    SCOPED_TRACE(std::string(c.f) + " " + c.id.substr(0, 40));
    // A std::string makes `key < "f"` below compare text; two plain character pointers would
    // compare addresses. In the signed text "contentid" goes before `f` and "liveid" after it.
    const std::string key = c.key;
    fnd::Json reply = getJson(signedTarget("/Internet",
                                           "ac=play&f=" + std::string(c.f) + "&" + key + "=" + encoded(c.id),
                                           key < "f" ? "ac=play&" + key + "=" + c.id + "&f=" + c.f
                                                     : "ac=play&f=" + std::string(c.f) + "&" + key + "=" + c.id));
    if (c.plays) {
      EXPECT_EQ(reply.value("code", -1), 0) << reply.dump();
      ASSERT_TRUE(reply.contains("info") && reply["info"].contains("videos")) << reply.dump();
      EXPECT_FALSE(reply["info"]["videos"].empty());
    } else {
      EXPECT_EQ(reply.value("code", -1), 4041) << reply.dump();
      EXPECT_EQ(reply.value("msg", ""), "节目不存在");
    }
  }
}

}  // namespace
}  // namespace standin_test
