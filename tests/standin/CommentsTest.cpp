// The comment threads of the stand-in: pages of a thread, a comment added first, the threads
// made from the data file, and the calls it refuses.
#include <fstream>

#include "tests/standin/StandinFixture.hpp"

namespace standin_test {
namespace {

using CommentsTest = StandinFixture;

// A signed call of `f` with the parameters, given in sorted order.
std::string commentTarget(const std::string& f, const std::vector<std::pair<std::string, std::string>>& params) {
  // `items` is the query as sent, with `f` right after `ac`; `sorted` is the text to sign, with
  // `f` at its place by name. For the keys comment and rid that gives
  // "ac=comment&comment=one&f=addComment_v2&rid=r1".
  std::string items = "ac=comment&f=" + f;
  std::string sorted = "ac=comment";
  bool fPlaced = false;
  for (const auto& [key, value] : params) {
    items += "&" + key + "=" + value;
    // The first key above "f" marks the place of `f`, which holds only while the caller gives the
    // parameters in sorted order.
    if (!fPlaced && key > "f") {
      sorted += "&f=" + f;
      fPlaced = true;
    }
    sorted += "&" + key + "=" + value;
  }
  // Reached without a placed `f` when all keys sort before it, as in an addComment_v2 call that
  // has just a comment.
  if (!fPlaced) sorted += "&f=" + f;
  return signedTarget("/cpms/Internet", items, sorted);
}

TEST_F(CommentsTest, AddedCommentsComeFirstPageByPage) {
  for (const char* text : {"one", "two", "three"}) {
    fnd::Json added = getJson(commentTarget("addComment_v2", {{"comment", text}, {"rid", "r1"}}));
    ASSERT_EQ(added.value("code", -1), 0);
    EXPECT_EQ(added["info"]["comment"], text);
    EXPECT_EQ(added["info"]["userName"], "游客");
    EXPECT_EQ(added["info"]["createTime"].get<std::string>().size(), 19u) << "yyyy-MM-dd HH:mm:ss";
  }
  struct Case {
    const char* page;
    const char* psize;
    std::vector<std::string> texts;
  } cases[] = {
      {"1", "2", {"three", "two"}}, {"2", "2", {"one"}}, {"3", "2", {}}, {"1", "20", {"three", "two", "one"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page) + "/" + c.psize);
    fnd::Json reply = getJson(commentTarget("getCommentList_v2", {{"page", c.page}, {"psize", c.psize}, {"rid", "r1"}}));
    ASSERT_EQ(reply.value("code", -1), 0);
    std::vector<std::string> texts;
    for (const auto& comment : reply["commentList"]["data"]) texts.push_back(comment["comment"]);
    EXPECT_EQ(texts, c.texts);
    // Three comments in pages of two make two pages, and in pages of twenty one. The total stays 2
    // for the empty third page too, as it depends on the size and not on the page asked for.
    EXPECT_EQ(reply["commentList"]["pagetotal"], std::string(c.psize) == "2" ? 2 : 1);
  }
  // A thread nobody wrote to has zero pages, not one empty page, and shows that the comments went
  // to r1 alone.
  fnd::Json other = getJson(commentTarget("getCommentList_v2", {{"page", "1"}, {"psize", "20"}, {"rid", "r2"}}));
  EXPECT_TRUE(other["commentList"]["data"].empty());
  EXPECT_EQ(other["commentList"]["pagetotal"], 0);
}

TEST_F(CommentsTest, ThreadsStartFromTheDataFile) {
  // The account gives the uid and nickname that the test expects on the second comment, next to
  // those by the writers in threads.json. Both files are written before the thread is first asked
  // for.
  writeText(data_ / "account/accounts.json", R"({"13700001234":{"uid":"20001","nickName":"小鹿"}})");
  writeText(data_ / "comment/threads.json", R"({
    "writers": [{"userID": "1", "userName": "甲"}],
    "phrases": ["好看", "一般"],
    "threads": {"t": {"count": 3, "own": 1}}
  })");
  fnd::Json reply = getJson(commentTarget("getCommentList_v2", {{"page", "1"}, {"psize", "20"}, {"rid", "t"}}));
  const fnd::Json& data = reply["commentList"]["data"];
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[0]["userName"], "甲");
  EXPECT_EQ(data[1]["userID"], "20001");
  EXPECT_EQ(data[1]["userName"], "小鹿");
  // Newest first, spread back from now.
  EXPECT_GT(data[0]["createTime"].get<std::string>(), data[2]["createTime"].get<std::string>());
}

TEST_F(CommentsTest, RefusedCalls) {
  // These calls are signed correctly by commentTarget, so the code 4050 speaks of their
  // parameters; a bad signature would answer 4003. Each target is built once and also names its
  // case in the trace.
  const std::string refused[] = {
      commentTarget("getCommentList_v2", {{"page", "1"}}),
      commentTarget("getCommentList_v2", {{"page", "0"}, {"rid", "r"}}),
      commentTarget("getCommentList_v2", {{"page", "x"}, {"rid", "r"}}),
      commentTarget("getCommentList_v2", {{"psize", "0"}, {"rid", "r"}}),
      commentTarget("getCommentList_v2", {{"psize", "100000"}, {"rid", "r"}}),
      commentTarget("addComment_v2", {{"comment", "hi"}}),
      commentTarget("addComment_v2", {{"comment", ""}, {"rid", "r"}}),
  };
  for (const auto& target : refused) {
    SCOPED_TRACE(target);
    EXPECT_EQ(getJson(target).value("code", -1), 4050);
  }
}

}  // namespace
}  // namespace standin_test
