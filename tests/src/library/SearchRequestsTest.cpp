// The search models over the loopback stand-in: what each keyword search sends, what reaches
// the caller for good, failed, malformed, cut and huge replies, and the hot words.
#include <gtest/gtest.h>

#include <any>
#include <optional>

#include "src/library/ResultViewCenter.hpp"
#include "src/library/SearchViewCenter.hpp"
#include "tests/src/library/LibraryFixture.hpp"
#include "tools/standin/Replies.hpp"

namespace {

constexpr const char* kShort = "description,himgM7,categoryId,contentId,productId,length";
constexpr const char* kLong =
    "description,himgM7,categoryId,contentId,productId,length,seriescount,playcount,guests,releasyear,"
    "categoryName,subcategoryName,averageScoreValue,description";
constexpr const char* kAbsent = "<absent>";

class SearchRequestsTest : public libt::LibraryFixture {
 protected:
  // What the caller's block received, once per call of it.
  struct Received {
    int calls = 0;
    fnd::Json value;
  };
  template <typename Model>
  static std::shared_ptr<Model> model(Received& into) {
    auto m = std::make_shared<Model>();
    m->setModelFinishBlock([&into](const std::any& result) {
      ++into.calls;
      const auto* value = std::any_cast<fnd::Json>(&result);
      into.value = value ? *value : fnd::Json("not a Json");
    });
    m->setModelFailedBlock(
        [](const std::optional<ServiceError>&) { ADD_FAILURE() << "failed block called"; });
    return m;
  }
  static std::string param(const standin::JournalEntry& call, const std::string& key) {
    auto it = call.params.find(key);
    return it == call.params.end() ? kAbsent : it->second;
  }
  // One suggestion request for `text`; the value handed on.
  fnd::Json suggest(const std::string& text) {
    Received got;
    model<SearchViewCenter>(got)->requestDataWithSearchText(text);
    waitUntilIdle();
    EXPECT_EQ(got.calls, 1) << text;
    return got.value;
  }
};

// Each search as the stand-in receives it: the suggestion, the plain first page, the two
// ordered first pages and a next page after each, with the dictionary the screen keeps.
TEST_F(SearchRequestsTest, KeywordSearchesSendTheirParameters) {
  struct Sent {
    const char* what;
    const char* pno;
    const char* psize;
    const char* orderby;
    const char* ptype;
    const char* attrs;
  };
  const Sent expected[] = {
      {"suggestion", kAbsent, "10", kAbsent, kAbsent, kShort},
      {"plain first page", kAbsent, "20", kAbsent, kAbsent, kShort},
      {"next page after it", "2", "20", kAbsent, "1", kShort},
      {"newest", "0", "20", "createtime", "1", kShort},
      {"next page after newest", "2", "20", "createtime", "1", kShort},
      {"most played", "0", "20", "playcount", "1", kLong},
      {"next page after most played", "3", "20", "playcount", "1", kShort},
  };

  Received got;
  model<SearchViewCenter>(got)->requestDataWithSearchText("欢乐");
  model<ResultViewCenter>(got)->requestDataWithSearchText("欢乐");
  fnd::Json plain = {{"keyword", "欢乐"}, {"pno", "2"}};
  model<ResultViewCenter>(got)->secarchXL(plain);
  fnd::Json dic = {{"keyword", "欢乐"}, {"pno", "0"}};
  model<ResultViewCenter>(got)->createtime(dic);
  dic["pno"] = "2";
  model<ResultViewCenter>(got)->secarchXL(dic);
  dic["pno"] = "0";
  model<ResultViewCenter>(got)->playcount(dic);
  // The dictionary keeps what the ordered page wrote into it.
  EXPECT_EQ(dic["orderby"], "playcount");
  EXPECT_EQ(dic["otherAttrs"], kLong);
  dic["pno"] = "3";
  model<ResultViewCenter>(got)->secarchXL(dic);
  waitUntilIdle();
  EXPECT_EQ(got.calls, 7);

  const auto sent = calls("keywordSearchPoint");
  ASSERT_EQ(sent.size(), std::size(expected));
  for (std::size_t i = 0; i < sent.size(); ++i) {
    const auto& call = sent[i];
    const Sent& want = expected[i];
    SCOPED_TRACE(want.what);
    EXPECT_EQ(call.refusal, 0);
    EXPECT_EQ(call.ac, "program");
    EXPECT_EQ(param(call, "keyword"), "欢乐");
    EXPECT_EQ(param(call, "pno"), want.pno);
    EXPECT_EQ(param(call, "psize"), want.psize);
    EXPECT_EQ(param(call, "orderby"), want.orderby);
    EXPECT_EQ(param(call, "ptype"), want.ptype);
    EXPECT_EQ(param(call, "otherAttrs"), want.attrs);
    EXPECT_EQ(param(call, "lan"), "1");
    EXPECT_EQ(param(call, "contentMode"), "1");
  }
}

// Whatever the text holds reaches the service as typed, as one parameter; a results screen
// opened without a keyword sends none.
TEST_F(SearchRequestsTest, KeywordTravelsAsOneParameter) {
  for (const std::string text : {"a", "a&pno=9&orderby=x", "<b>\"'%20", "欢乐 周末"}) suggest(text);
  Received got;
  model<ResultViewCenter>(got)->requestDataWithSearchText(std::nullopt);
  waitUntilIdle();
  const auto sent = calls("keywordSearchPoint");
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(param(sent[0], "keyword"), "a");
  EXPECT_EQ(param(sent[1], "keyword"), "a&pno=9&orderby=x");
  EXPECT_EQ(param(sent[1], "pno"), kAbsent);
  EXPECT_EQ(param(sent[2], "keyword"), "<b>\"'%20");
  EXPECT_EQ(param(sent[3], "keyword"), "欢乐 周末");
  EXPECT_EQ(param(sent[4], "keyword"), kAbsent);
  for (const auto& call : sent) EXPECT_EQ(call.refusal, 0);
}

// What reaches the caller: info → data as it stands, and null for everything that has none.
TEST_F(SearchRequestsTest, RepliesHandOnInfoDataOrNull) {
  std::string huge = R"({"code":0,"info":{"data":[)";
  for (int i = 0; i < 5000; ++i)
    huge += std::string(i ? "," : "") + R"({"title":"节目)" + std::to_string(i) + "\"}";
  huge += "]}}";
  struct Case {
    const char* what;
    standin::Fault fault;
    fnd::Json expected;  // a number: an array of that many elements
  };
  const Case cases[] = {
      {"a failure code without info",
       {.f = "keywordSearchPoint", .body = R"({"code":500,"msg":"失败"})"},
       nullptr},
      {"a log-in demand with data",
       {.f = "keywordSearchPoint", .body = R"({"code":917,"info":{"data":[{"title":"x"}]}})"},
       1},
      {"empty data",
       {.f = "keywordSearchPoint", .body = R"({"code":0,"info":{"data":[]}})"},
       fnd::Json::array()},
      {"data an object",
       {.f = "keywordSearchPoint", .body = R"({"info":{"data":{"title":"x"}}})"},
       {{"title", "x"}}},
      {"info a text", {.f = "keywordSearchPoint", .body = R"({"info":"data"})"}, nullptr},
      {"a list", {.f = "keywordSearchPoint", .body = "[1,2]"}, nullptr},
      {"not JSON", {.f = "keywordSearchPoint", .body = R"({"info":{"data":[{"title":)"}, nullptr},
      {"empty", {.f = "keywordSearchPoint", .body = ""}, nullptr},
      {"cut in the middle", {.f = "keywordSearchPoint", .closeAfterBytes = 20}, nullptr},
      {"a server error page",
       {.f = "keywordSearchPoint", .status = 500, .body = "<html>oops</html>"},
       nullptr},
      {"huge", {.f = "keywordSearchPoint", .body = huge}, 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server->faults().clear();
    server->faults().add(c.fault);
    const fnd::Json value = suggest("x");
    if (c.expected.is_number()) {
      ASSERT_TRUE(value.is_array());
      EXPECT_EQ(value.size(), c.expected.get<std::size_t>());
    } else {
      EXPECT_EQ(value, c.expected);
    }
  }
}

// The stand-in's catalogue: a keyword of three pages, pages in both orders, one that finds
// nothing; every result carries what the screens read.
TEST_F(SearchRequestsTest, ResultsComePageByPage) {
  const auto page = [&](fnd::Json dic) {
    Received got;
    model<ResultViewCenter>(got)->secarchXL(dic);
    waitUntilIdle();
    EXPECT_EQ(got.calls, 1);
    return got.value;
  };
  Received first;
  model<ResultViewCenter>(first)->requestDataWithSearchText("欢乐周末");
  waitUntilIdle();
  ASSERT_TRUE(first.value.is_array());
  ASSERT_EQ(first.value.size(), 20u);
  for (const auto& item : first.value)
    for (const char* key : {"title", "contentId", "description", "himgM7", "productId"})
      EXPECT_TRUE(item.contains(key)) << key;
  EXPECT_EQ(page({{"keyword", "欢乐周末"}, {"pno", "0"}}), first.value);
  EXPECT_EQ(page({{"keyword", "欢乐周末"}, {"pno", "2"}}).size(), 20u);
  EXPECT_EQ(page({{"keyword", "欢乐周末"}, {"pno", "3"}}).size(), 5u);
  EXPECT_EQ(page({{"keyword", "欢乐周末"}, {"pno", "4"}}), fnd::Json::array());
  const auto newest = page({{"keyword", "欢乐周末"}, {"pno", "0"}, {"orderby", "createtime"}});
  ASSERT_FALSE(newest.empty());
  EXPECT_EQ(newest[0]["title"], "欢乐周末 第45期");
  EXPECT_EQ(suggest("没有这样的节目"), fnd::Json::array());
  EXPECT_EQ(suggest("欢乐周末").size(), 10u);
}

// The hot words: a content-index page through the data centre, its whole reply handed on; a
// refused reply reaches no block.
TEST_F(SearchRequestsTest, HotWordsComeFromTheContentIndex) {
  Received got;
  model<SearchViewCenter>(got)->requestDataWithSearchText(std::nullopt);
  waitUntilIdle();
  ASSERT_EQ(got.calls, 1);
  ASSERT_TRUE(got.value.contains("data"));
  ASSERT_TRUE(got.value["data"].is_array());
  EXPECT_GE(got.value["data"].size(), 4u);
  EXPECT_EQ(got.value["data"][0]["keyword"], "欢乐周末");
  const auto sent = calls("getNewCPSIndex");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(param(sent[0], "path"), "/clt4/4G/mx7roct/qt/ss/ssgjz/index.json");
  EXPECT_EQ(param(sent[0], "type"), "homeIndex");
  EXPECT_EQ(param(sent[0], "lan"), "1");
  EXPECT_EQ(param(sent[0], "pcode"), "4");  // the configured product code of this client

  for (const char* body : {R"({"code":500,"msg":"失败"})", "not json", R"({"code":917})"}) {
    SCOPED_TRACE(body);
    server->faults().add({.f = "getNewCPSIndex", .body = body});
    Received refused;
    model<SearchViewCenter>(refused)->requestDataWithSearchText(std::nullopt);
    waitUntilIdle();
    EXPECT_EQ(refused.calls, 0);
  }
}

}  // namespace
