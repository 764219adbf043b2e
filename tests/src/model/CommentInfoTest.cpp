/*
 * Builds comments and topic items from JSON and checks what they show at the fixture's fixed time,
 * 2015-03-02 20:30:00 in Shanghai. A comment comes from a list element, from a posted comment or
 * from text being sent, and the three routes differ in how the time is shown and how the comment
 * is known to be the user's own. The expected times depend on the clock and the device time zone,
 * so a test that changes either does so after the checks that need the original setting.
 */
#include <gtest/gtest.h>

#include "src/model/CommentInfo.hpp"
#include "src/model/ZhuanTiItemModel.hpp"
#include "tests/src/model/ModelTest.hpp"

namespace zt {
namespace {

using CommentInfoTest = ModelTest;
using Text = std::optional<std::string>;

// The fixed author "u-7" differs from the "u-1" the callers pass as the logged-in user, so only
// the time varies between cases.
fnd::Json commentAt(const std::string& createTime) {
  fnd::Json element = {{"comment", "好看"}, {"userID", "u-7"}};
  element["createTime"] = createTime;
  return element;
}

TEST_F(CommentInfoTest, FreshCommentIsSomebodyElsesAndNotSending) {
  CommentInfo comment;
  EXPECT_EQ(comment.commentType(), 1);
  EXPECT_EQ(comment.commentStatus(), 0);
  EXPECT_FALSE(comment.createTime());
}

// A time on the current day gives its clock part and a time on another day gives its date, whether
// that day is past or future: 2015-03-03 00:00:01 still gives 2015-03-03. Text without a time of
// day cannot be read, so nothing is shown for it.
TEST_F(CommentInfoTest, ListCommentsShowTheClockTodayAndTheDateOnOtherDays) {
  // Now is 2015-03-02 20:30:00 in Shanghai.
  struct Case {
    const char* createTime;
    Text shown;
  } cases[] = {
      {"2015-03-02 08:05:09", "08:05:09"},   {"2015-03-02 00:00:00", "00:00:00"},
      {"2015-03-01 23:59:59", "2015-03-01"}, {"2014-03-02 20:30:00", "2014-03-02"},
      {"2015-03-03 00:00:01", "2015-03-03"}, {"2015-03-02", std::nullopt},
      {"yesterday", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.createTime);
    auto comment = CommentInfo::infoWithListComment(commentAt(c.createTime), "u-1");
    ASSERT_TRUE(comment);
    EXPECT_EQ(comment->createTime(), c.shown);
  }

  // "Today" is the device's calendar day: in London it is still 12:30 on the same day.
  zt::setDeviceTimeZone("Europe/London");
  // The zone decides which day is today, but the clock text comes back as it was sent, not shifted
  // by eight hours.
  auto london = CommentInfo::infoWithListComment(commentAt("2015-03-02 08:05:09"), "u-1");
  EXPECT_EQ(london->createTime(), "08:05:09");
  auto londonYesterday = CommentInfo::infoWithListComment(commentAt("2015-03-01 23:00:00"), "u-1");
  EXPECT_EQ(londonYesterday->createTime(), "2015-03-01");
}

TEST_F(CommentInfoTest, ListCommentsReadTheirKeysAndKnowTheUsersOwn) {
  // checkState arrives as text and isEditor as a number, and both read as numbers. The commentId
  // in the dictionary must not reach the record.
  auto comment = CommentInfo::infoWithListComment(json(R"({
    "comment": "第一", "createTime": "2015-03-02 20:00:00", "userID": "u-42", "userArea": "北京",
    "userIP": "10.0.0.1", "userName": "小明", "parentID": "c-1", "checkState": "1", "isEditor": 1,
    "isTop": "1", "level": 3, "commentId": "ignored"
  })"),
                                                  "u-42");
  ASSERT_TRUE(comment);
  EXPECT_EQ(comment->commentText(), "第一");
  EXPECT_EQ(comment->createTime(), "20:00:00");
  EXPECT_EQ(comment->userID(), "u-42");
  EXPECT_EQ(comment->userArea(), "北京");
  EXPECT_EQ(comment->userIP(), "10.0.0.1");
  EXPECT_EQ(comment->userName(), "小明");
  EXPECT_EQ(comment->parentId(), "c-1");
  EXPECT_EQ(comment->checkState(), 1u);
  EXPECT_EQ(comment->isEditor(), 1u);
  EXPECT_EQ(comment->isTop(), 1u);
  EXPECT_EQ(comment->level(), 3u);
  EXPECT_FALSE(comment->commentId());
  EXPECT_EQ(comment->commentType(), 0);

  // Type 0 needs both IDs to be present and equal. The number 42 matches the text "42" and two
  // empty strings match, but null does not match an empty string, nor does it match a missing
  // login.
  struct Case {
    const char* userID;
    Text loggedIn;
    long type;
  } cases[] = {
      {R"("u-42")", "u-43", 1},  {R"("u-42")", std::nullopt, 1},
      {"null", std::nullopt, 1}, {"42", "42", 0},
      {R"("")", "", 0},          {"null", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.userID) + " / " + c.loggedIn.value_or("guest"));
    // The user ID is spliced in as raw JSON, so a case can supply null or a number as well as
    // quoted text.
    auto other =
        CommentInfo::infoWithListComment(json(std::string(R"({"userID": )") + c.userID + "}"), c.loggedIn);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->commentType(), c.type);
  }
  for (const char* unusable : {"null", "[]", "\"comment\""}) {
    EXPECT_FALSE(CommentInfo::infoWithListComment(json(unusable), "u-42")) << unusable;
  }
}

TEST_F(CommentInfoTest, PostedCommentAlwaysShowsItsClockTime) {
  // As a list comment this would show 2015-02-27, since that is not today. No logged-in user is
  // passed on this route, so the type stays at 1, the value of a fresh comment.
  auto posted =
      CommentInfo::infoWithPostedComment(json(R"({"comment": "顶", "createTime": "2015-02-27 09:10:11",
                                                           "userID": "u-42", "userName": "小明"})"));
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->createTime(), "09:10:11");
  EXPECT_EQ(posted->commentText(), "顶");
  EXPECT_EQ(posted->commentType(), 1);
  // An unreadable time leaves only the time absent; the record itself is still made.
  EXPECT_FALSE(CommentInfo::infoWithPostedComment(json(R"({"createTime": "soon"})"))->createTime());
}

// The flag decides ownership: when it is false the given name is replaced by the guest name and
// the type is 1.
TEST_F(CommentInfoTest, OutgoingCommentsAreTheUsersOwnOrAGuests) {
  auto guest = CommentInfo::outgoingComment("沙发", false, "小明");
  EXPECT_EQ(guest->commentText(), "沙发");
  EXPECT_EQ(guest->userName(), "游客");
  EXPECT_EQ(guest->commentType(), 1);
  EXPECT_EQ(guest->createTime(), "20:30:00");

  // Moves the clock from 20:30:00 to 20:31:05, which shows that the time is taken when the comment
  // is built.
  advance(65);
  auto own = CommentInfo::outgoingComment("沙发", true, "小明");
  EXPECT_EQ(own->userName(), "小明");
  EXPECT_EQ(own->commentType(), 0);
  EXPECT_EQ(own->createTime(), "20:31:05");
  EXPECT_EQ(own->commentStatus(), 0);
}

TEST_F(CommentInfoTest, TopicItemsComeOnlyFromUsableDictionariesAndKeepTheirCover) {
  for (const char* unusable : {"null", "{}", "[]", R"([{"title": "x"}])", "\"topic\""}) {
    EXPECT_FALSE(ZhuanTiItemModel::infoFromDic(json(unusable))) << unusable;
  }
  // clickType is sent as the text "5" and read as a number.
  auto item = ZhuanTiItemModel::infoFromDic(json(R"({
    "title": "两会专题", "description": "聚焦", "contentId": "c-1", "productId": "p-2", "clickType": "5",
    "clickParam": "/zt/lh.json", "cover": "zt/lh.jpg", "recommendid": "r-3", "tokenStr": "ignored"
  })"));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->title(), "两会专题");
  EXPECT_EQ(item->descriptionInfo(), "聚焦");
  EXPECT_EQ(item->contentId(), "c-1");
  EXPECT_EQ(item->productId(), "p-2");
  EXPECT_EQ(item->clickType(), 5);
  EXPECT_EQ(item->clickParam(), "/zt/lh.json");
  EXPECT_EQ(item->cover(), "zt/lh.jpg");  // no image host is added
  EXPECT_EQ(item->recommendId(), "r-3");
  EXPECT_FALSE(item->tokenStr());
}

}  // namespace
}  // namespace zt
