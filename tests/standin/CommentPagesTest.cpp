// The comment pages of the stand-in under page numbers and sizes of any magnitude.
#include "tests/standin/StandinFixture.hpp"

namespace standin_test {
namespace {

using CommentPagesTest = StandinFixture;

// The parameters already stand in sorted order, so one string serves both as the query sent and as
// the text that is signed.
std::string pageTarget(const std::string& page, const std::string& size) {
  const std::string items = "ac=comment&f=getCommentList_v2&page=" + page + "&psize=" + size + "&rid=zv9";
  return signedTarget("/cpms/Internet", items, items);
}

TEST_F(CommentPagesTest, AnyPageAndSizeAnswerASliceOfTheThread) {
  // The thread starts with 23 comments.
  struct Case {
    // The numbers stay text because they go into the query as they are. Page 4611686018427387904
    // is 2^62, so multiplying it by 20 to find an offset would overflow 64 bits. A page past the
    // end still answers code 0, with an empty slice.
    const char* page;
    const char* size;
    long pagetotal;
    std::size_t comments;
  } cases[] = {
      {"1", "20", 2, 20},
      {"2", "20", 2, 3},
      {"3", "20", 2, 0},
      {"4611686018427387904", "20", 2, 0},
      {"1", "9223372036854775807", 1, 23},
      {"2", "9223372036854775807", 1, 0},
      {"9223372036854775807", "9223372036854775807", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " of " + c.size);
    fnd::Json reply = getJson(pageTarget(c.page, c.size));
    ASSERT_EQ(reply.value("code", -1), 0);
    EXPECT_EQ(reply["commentList"]["pagetotal"], c.pagetotal);
    EXPECT_EQ(reply["commentList"]["data"].size(), c.comments);
  }
}

}  // namespace
}  // namespace standin_test
