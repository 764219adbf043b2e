// The comment list over the stand-in: pages, the empty thread, sending as a guest and as a user,
// refused and slow sends, and the answer that comes while the next comment is typed.
#include <gtest/gtest.h>

#include <regex>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/media/SystemSound.hpp"
#include "platform/ui/Keyboard.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/detail/CommentView.hpp"
#include "src/detail/JSBubbleMessageCell.hpp"
#include "src/model/RecordValue.hpp"
#include "tests/src/detail/CommentThreadFixture.hpp"
#include "tests/src/detail/DetailFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dt {
namespace {

constexpr const char* kLongThread = "zv1001";  // 23 comments, every fifth by the demo user
constexpr const char* kEmptyThread = "zv1002";

class CommentListTest : public DetailFixture {
 protected:
  // Each test starts with the threads as the stand-in makes them, and nobody logged in there.
  void SetUp() override {
    DetailFixture::SetUp();
    server->state().with([](fnd::Json& store) {
      store.erase("comments");
      store.erase("sessions");
      return 0;
    });
  }

  // A comment list over the window below a bar's height, fed by the stand-in's thread `rid` as
  // the programme screens feed it: pages of 20, and sends with the programme's title.
  std::shared_ptr<CommentView> openList(const std::string& rid) {
    auto root = ui::make<ui::ViewController>();
    window()->setRootViewController(root);
    root->view()->setBackgroundColor(ui::Color::white());
    ui::Rect frame = window()->bounds();
    frame.origin.y = 64;
    frame.size.height -= 64;
    auto list = ui::make<CommentView>(frame);
    root->view()->addSubview(list);
    std::weak_ptr<CommentView> weak = list;
    list->loadCommentBlock = [this, weak, rid](CommentView::LoadFinished finished, CommentView::Failed failed,
                                               unsigned page) {
      ++loads;
      DataCenter::sharedDataCenter().requestDataWithParams(
          {{"plat", "32"}, {"rid", rid}, {"commentType", "1"}, {"psize", "20"}, {"page", std::to_string(page)}},
          serviceUrl("ac=comment&f=getCommentList_v2&"), "GET",
          [weak, finished](const fnd::Json& reply) {
            const auto& page = record::at(reply, "commentList");
            const auto& user = DataCenter::sharedDataCenter().userInfo();
            CommentView::CommentList list;
            for (const auto& element : record::at(page, "data"))
              list.push_back(CommentInfo::infoWithListComment(element, user ? user->uid() : std::nullopt));
            if (auto view = weak.lock()) view->totalPage = static_cast<unsigned>(record::integer(page, "pagetotal"));
            finished(list);
          },
          failed);
    };
    list->sendText = [rid](CommentView::SendSuccess success, CommentView::Failed failure, const std::string& text) {
      DataCenter::sharedDataCenter().requestDataWithParams(
          {{"plat", "32"}, {"rid", rid}, {"comment", text}, {"rname", "长街"}, {"productId", "p1"}, {"commentType", "1"}},
          serviceUrl("ac=comment&f=addComment_v2&"), "GET",
          [success](const fnd::Json& reply) { success(CommentInfo::infoWithPostedComment(record::at(reply, "info"))); },
          failure);
    };
    settle();
    return list;
  }

  // The list of thread `rid`, loaded once while the stand-in answers its next `emptyPages`
  // page calls (0: all of them) with an empty thread.
  std::shared_ptr<CommentView> openEmptyAtFirst(const std::string& rid, int emptyPages) {
    server->faults().add({.ac = "comment", .f = "getCommentList_v2", .times = emptyPages,
                          .body = R"({"code":0,"commentList":{"pagetotal":0,"data":[]}})"});
    auto list = openList(rid);
    list->updateCommentData();
    waitForReplies();
    return list;
  }

  // Scrolled to the end, a finger drags the list up well past it and lets go.
  static void pullUp(const std::shared_ptr<PullTableView>& table) {
    const double end = std::max(0.0, table->contentSize().height - table->bounds().height());
    table->setContentOffset({0, end});
    zt::drag(table, {100, end + 400}, {100, end + 100}, 10, 0.2);
  }

  static std::string serviceUrl(const std::string& group) {
    return fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + group;
  }

  void logIn() {
    bool done = false;
    DataCenter::sharedDataCenter().loginWithUserAndPassword(
        {{"usernameNew", "13700001234"}, {"userPassword", "zevo123"}},
        [&](const std::shared_ptr<UserInfo>&) { done = true; }, [&](const std::optional<ServiceError>&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 10));
    ASSERT_TRUE(DataCenter::sharedDataCenter().isLogin());
  }

  std::shared_ptr<JSBubbleMessageCell> row(const std::shared_ptr<CommentView>& list, int index) {
    settle();
    return std::dynamic_pointer_cast<JSBubbleMessageCell>(list->tableView()->cellForRowAtIndexPath({0, index}));
  }

  int loads = 0;
};

TEST_F(CommentListTest, PageOneReplacesLaterPagesAppendAndTheLastPageStopsThePull) {
  auto list = openList(kLongThread);
  list->updateCommentData();
  waitForReplies();
  ASSERT_EQ(list->commentArray.size(), 20u);
  EXPECT_EQ(list->totalPage, 2u);
  const auto firstText = list->commentArray[0]->commentText();
  EXPECT_TRUE(list->imagehint()->isHidden());

  // A finger pulls the list up past its end: the next page follows the first.
  auto table = list->tableView();
  pullUp(table);
  waitForReplies();
  ASSERT_EQ(list->commentArray.size(), 23u);
  EXPECT_EQ(list->commentArray[0]->commentText(), firstText);
  auto pages = calls("getCommentList_v2");
  ASSERT_EQ(pages.size(), 2u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i]["page"], std::to_string(i + 1));
    EXPECT_EQ(pages[i]["rid"], kLongThread);
  }

  // Past the last page: nothing leaves, the footer hides and the list still takes pulls.
  list->loadMoreCommentData();
  waitForReplies();
  EXPECT_EQ(calls("getCommentList_v2").size(), 2u);
  EXPECT_EQ(list->currentPage, 3u);
  EXPECT_TRUE(table->footerView()->isHidden());
  EXPECT_NE(table->footerView()->state(), 2) << "no load-more left running";
  EXPECT_EQ(table->contentInset().bottom, 0);

  // A refresh starts again at page 1, and its rows replace all of them.
  list->updateCommentData();
  EXPECT_FALSE(table->footerView()->isHidden());
  waitForReplies();
  EXPECT_EQ(calls("getCommentList_v2").back()["page"], "1");
  EXPECT_EQ(list->commentArray.size(), 20u);
  EXPECT_EQ(list->commentArray[0]->commentText(), firstText);
}

TEST_F(CommentListTest, ARefreshAndAPullUpOnTheirWayTogetherListEachCommentOnce) {
  auto list = openList(kLongThread);
  auto rowsOf = [&] {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& c : list->commentArray) rows.emplace_back(c->commentText().value_or(""), c->createTime().value_or(""));
    return rows;
  };
  list->updateCommentData();
  waitForReplies();
  const auto firstPage = rowsOf();
  list->loadMoreCommentData();
  waitForReplies();
  const auto bothPages = rowsOf();
  ASSERT_EQ(bothPages.size(), 23u);

  // The pull-to-refresh control and the load-more footer are apart, so either can start while
  // the other's page is still on its way; the owner also refreshes each time it shows the list.
  struct Case {
    const char* name;
    bool refreshFirst;
    std::vector<std::pair<std::string, std::string>> rows;
  } cases[] = {{"a pull-up during a refresh", true, bothPages}, {"a refresh during a pull-up", false, firstPage}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list->updateCommentData();
    waitForReplies();
    if (c.refreshFirst) {
      list->updateCommentData();
      list->loadMoreCommentData();
    } else {
      list->loadMoreCommentData();
      list->updateCommentData();
    }
    waitForReplies();
    EXPECT_EQ(rowsOf(), c.rows);
  }
}

TEST_F(CommentListTest, AnEmptyThreadShowsTheHintAndOffersPullDownOnly) {
  auto list = openEmptyAtFirst(kEmptyThread, 0);
  EXPECT_TRUE(list->commentArray.empty());
  EXPECT_TRUE(zt::isShown(*list->imagehint()));
  EXPECT_TRUE(zt::isShown(*list->hintText()));
  EXPECT_EQ(list->hintText()->text(), "无评论，不吐槽！");
  EXPECT_EQ(list->tableView()->refreshType(), 0);
  EXPECT_FALSE(list->tableView()->footerView());

  // Pulled down, it asks for page 1 again.
  auto table = list->tableView();
  const double top = table->contentOffset().y;
  zt::drag(table, {100, top + 100}, {100, top + 300}, 10, 0.2);
  waitForReplies();
  EXPECT_EQ(calls("getCommentList_v2").size(), 2u);
  EXPECT_FALSE(list->refreshControl()->isRefreshing());

  // A comment sent into it hides the hint at once.
  send(list, "沙发！");
  EXPECT_TRUE(list->imagehint()->isHidden());
  EXPECT_TRUE(list->hintText()->isHidden());
  ASSERT_EQ(list->commentArray.size(), 1u);
  waitForReplies();
}

// A thread that was empty at first offers the pull-up again once a refresh brings comments:
// its later pages stay within reach.
TEST_F(CommentListTest, AThreadEmptyAtFirstPagesOnceCommentsCome) {
  auto list = openEmptyAtFirst(kLongThread, 1);
  auto table = list->tableView();
  ASSERT_TRUE(list->commentArray.empty());
  EXPECT_FALSE(table->footerView());

  list->updateCommentData();
  waitForReplies();
  ASSERT_EQ(list->commentArray.size(), 20u);
  ASSERT_TRUE(table->footerView());
  pullUp(table);
  waitForReplies();
  auto pages = calls("getCommentList_v2");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages.back()["page"], "2");
  EXPECT_EQ(list->commentArray.size(), 23u);
}

TEST_F(CommentListTest, AGuestsCommentStandsFirstOnTheLeft) {
  auto list = openList(kLongThread);
  list->updateCommentData();
  waitForReplies();
  media::SystemSound::resetPlayCount();

  send(list, "第一次来，支持一下 ");
  ASSERT_EQ(list->commentArray.size(), 21u);
  const auto comment = list->commentArray[0];
  EXPECT_EQ(comment->commentText(), "第一次来，支持一下 ");
  EXPECT_EQ(comment->userName(), "游客");
  EXPECT_EQ(comment->commentType(), 1);
  EXPECT_TRUE(std::regex_match(comment->createTime().value_or(""), std::regex(R"(\d\d:\d\d:\d\d)")));
  auto cell = row(list, 0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->messageType(), JSBubbleView::kIncoming);
  EXPECT_EQ(cell->userNameLabel()->text(), "游客");
  EXPECT_EQ(cell->timestampLabel()->text(), comment->createTime());
  EXPECT_FALSE(cell->sendActivityIndicator());
  EXPECT_EQ(media::SystemSound::playCount(), 1);
  // The field is ready for the next one and the keyboard went.
  EXPECT_EQ(list->inputToolBarView()->textView()->text(), JSMessageTextView::kPlaceholder);
  EXPECT_FALSE(ui::Keyboard::isVisible());

  waitForReplies();
  auto adds = calls("addComment_v2");
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0]["comment"], "第一次来，支持一下 ");
  EXPECT_EQ(adds[0]["rid"], kLongThread);
  EXPECT_EQ(comment->commentStatus(), 0);
  // The stand-in stored it first in the thread.
  list->updateCommentData();
  waitForReplies();
  EXPECT_EQ(list->commentArray[0]->commentText(), "第一次来，支持一下 ");
  EXPECT_EQ(list->commentArray.size(), 20u);
}

TEST_F(CommentListTest, AUsersCommentSpinsOnTheRightUntilTheServerTimesIt) {
  logIn();
  auto list = openList(kLongThread);
  list->updateCommentData();
  waitForReplies();
  // The user's own comment of the thread stands on the right, everybody else's on the left.
  std::vector<int> own;
  list->loadMoreCommentData();
  waitForReplies();
  for (int i = 0; i < static_cast<int>(list->commentArray.size()); ++i) {
    const bool mine = list->commentArray[i]->userID() == "20001";
    EXPECT_EQ(list->commentArray[i]->commentType(), mine ? 0 : 1) << i;
    if (mine) own.push_back(i);
  }
  ASSERT_EQ(own.size(), 5u);
  list->tableView()->scrollToRowAtIndexPath({0, own[0]}, ui::TableViewScrollPosition::Top, false);
  ASSERT_TRUE(row(list, own[0]));
  EXPECT_EQ(row(list, own[0])->messageType(), JSBubbleView::kOutgoing);
  list->tableView()->setContentOffset({0, 0});

  // A slow answer, with a time of the server's that the device's clock cannot have.
  server->faults().add({.ac = "comment", .f = "addComment_v2", .times = 1, .delaySeconds = 0.3,
                        .body = R"({"code":0,"info":{"comment":"追到最新一集了","createTime":"2015-03-02 09:08:07"}})"});
  send(list, "追到最新一集了");
  auto cell = row(list, 0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->messageType(), JSBubbleView::kOutgoing);
  EXPECT_EQ(cell->userNameLabel()->text(), "小鹿看世界");
  EXPECT_TRUE(std::regex_match(list->commentArray[0]->createTime().value_or(""), std::regex(R"(\d\d:\d\d:\d\d)")));
  EXPECT_TRUE(cell->sendActivityIndicator()->isAnimating());
  EXPECT_TRUE(cell->timestampLabel()->isHidden());

  const auto comment = list->commentArray[0];
  EXPECT_TRUE(runUntil([&] { return comment->commentStatus() == 0; }, 10));
  settle();
  EXPECT_EQ(comment->createTime(), "09:08:07") << "the server's time replaced the device's";
  cell = row(list, 0);
  EXPECT_FALSE(cell->sendActivityIndicator()->isAnimating());
  EXPECT_FALSE(cell->timestampLabel()->isHidden());
  EXPECT_EQ(cell->timestampLabel()->text(), comment->createTime());
}

TEST_F(CommentListTest, ARefusedCommentStaysAndSaysSo) {
  for (bool loggedIn : {false, true}) {
    SCOPED_TRACE(loggedIn);
    if (loggedIn) logIn();
    auto list = openList(kLongThread);
    list->updateCommentData();
    waitForReplies();
    server->faults().add({.ac = "comment", .f = "addComment_v2", .times = 1,
                          .body = R"({"code":4310,"msg":"评论过于频繁，请稍后再试"})"});
    send(list, "第三条");
    waitForReplies();
    ASSERT_EQ(list->commentArray.size(), 21u);
    const auto comment = list->commentArray[0];
    EXPECT_EQ(comment->commentText(), "第三条");
    EXPECT_EQ(comment->commentStatus(), 2);
    EXPECT_EQ(comment->createTime(), "发送失败");
    auto cell = row(list, 0);
    EXPECT_EQ(cell->messageType(), loggedIn ? JSBubbleView::kOutgoing : JSBubbleView::kIncoming);
    EXPECT_EQ(cell->timestampLabel()->text(), "发送失败");
    EXPECT_FALSE(cell->timestampLabel()->isHidden());
    if (loggedIn) {
      EXPECT_FALSE(cell->sendActivityIndicator()->isAnimating());
    }
  }
}

TEST_F(CommentListTest, AnAnswerLeavesTheNextCommentBeingTyped) {
  auto list = openList(kLongThread);
  list->updateCommentData();
  waitForReplies();
  server->faults().add({.ac = "comment", .f = "addComment_v2", .times = 1, .delaySeconds = 0.3});
  send(list, "第一条");
  const auto& field = list->inputToolBarView()->textView();
  ASSERT_TRUE(zt::tap(field));
  zt::type(field, "第二条写到一半");
  const auto first = list->commentArray[0];
  EXPECT_TRUE(runUntil([&] { return first->commentStatus() == 0; }, 10));
  settle();
  EXPECT_EQ(field->text(), "第二条写到一半");
  EXPECT_TRUE(list->isUserEnterSth);
  EXPECT_TRUE(field->isFirstResponder());
  field->returnKey();
  waitForReplies();
  EXPECT_EQ(calls("addComment_v2").back()["comment"], "第二条写到一半");
}

TEST_F(CommentListTest, AFailedPageLeavesTheRowsAndEndsThePull) {
  auto list = openList(kLongThread);
  list->updateCommentData();
  waitForReplies();
  const auto before = list->commentArray;
  server->faults().add({.ac = "comment", .f = "getCommentList_v2", .times = 1, .body = R"({"code":500,"msg":"维护中"})"});
  auto table = list->tableView();
  pullUp(table);
  EXPECT_EQ(table->footerView()->state(), 2);
  waitForReplies();
  EXPECT_EQ(list->commentArray, before);
  EXPECT_NE(table->footerView()->state(), 2);

  // A page with broken entries adds the comments it has.
  server->faults().add({.ac = "comment", .f = "getCommentList_v2", .times = 1,
                        .body = R"({"code":0,"commentList":{"pagetotal":3,"data":[1,"x",null,{"comment":"完好的一条"}]}})"});
  list->currentPage = 1;
  list->loadMoreCommentData();
  waitForReplies();
  ASSERT_EQ(list->commentArray.size(), before.size() + 1);
  EXPECT_EQ(list->commentArray.back()->commentText(), "完好的一条");
  list->setData(before);

  // An owner that answers twice adds its page once.
  list->loadCommentBlock = [](CommentView::LoadFinished finished, CommentView::Failed failed, unsigned) {
    auto extra = std::make_shared<CommentInfo>();
    extra->setCommentText(std::string("多出来的"));
    finished({extra});
    finished({extra});
    failed(std::nullopt);
  };
  list->loadMoreCommentData();
  EXPECT_EQ(list->commentArray.size(), before.size() + 1);
}

TEST_F(CommentListTest, Snapshot) {
  logIn();
  fnd::UserDefaults::standard().setInteger(CommentView::kHeaderImageKey, 3);
  auto list = openList(kLongThread);
  list->updateCommentData();
  waitForReplies();
  server->faults().add({.ac = "comment", .f = "addComment_v2", .times = 1,
                        .body = R"({"code":4310,"msg":"评论过于频繁，请稍后再试"})"});
  send(list, "这条没发出去");
  waitForReplies();
  server->faults().add({.ac = "comment", .f = "addComment_v2", .times = 1, .delaySeconds = 1});
  send(list, "男主的演技比上一部进步太多了，期待下一集！");
  settle();
  list->tableView()->setContentOffset({0, 0});
  settle();
  const auto path = writeSnapshot("comment-list.png");
  EXPECT_FALSE(path.empty());
  std::cout << "snapshot: " << path << "\n";
  waitForReplies();
}

}  // namespace
}  // namespace dt
