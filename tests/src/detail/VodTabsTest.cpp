// The tabs of an on-demand programme under the player, over the stand-in and the real media
// engine: the tab set by episodes, what each tab asks for and shows, the related choice that
// plays another programme on the same screen, the comment bar's keyboard, and the comments on a
// screen of their own.
#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/detail/CommentView.hpp"
#include "src/detail/DetailSelectionView.hpp"
#include "src/detail/JSMessageInputView.hpp"
#include "src/detail/JSMessageTextView.hpp"
#include "src/detail/MoreCommentViewController.hpp"
#include "src/detail/detailsView.hpp"
#include "src/detail/recommendedView.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/model/CommentInfo.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "tests/src/detail/CommentThreadFixture.hpp"
#include "tests/src/detail/TabViewsFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dt {
namespace {

using Text = std::optional<std::string>;
using Titles = std::vector<std::string>;

class VodTabsTest : public TabViewsFixture {
 protected:
  // An on-demand programme's ticket with its record, as a home item makes it.
  static std::shared_ptr<VCAirPortTicket> programme(const std::string& contentId, Text clickProgram = std::nullopt,
                                                    std::shared_ptr<MediaInfo> record = nullptr) {
    auto t = ticket(1, contentId);
    if (!record) record = std::make_shared<MediaInfo>();
    record->setContentID(contentId);
    record->setTitle("入口标题");
    t->setMediaInfo(record);
    t->setClickProgram(clickProgram);
    return t;
  }
  // Opens the programme and waits until the first tab has what it asked for.
  std::shared_ptr<TestDetailScreen> openProgramme(std::shared_ptr<VCAirPortTicket> t) {
    auto screen = open(std::move(t));
    waitForReplies();
    return screen;
  }
  // The tab view in front of the others.
  static ui::ViewRef frontTab(PlayDetailViewController& screen) {
    const std::vector<ui::ViewRef> tabs{screen.seriesView(), screen.detailView(), screen.commentView(),
                                        screen.recomView()};
    ui::ViewRef front;
    for (const auto& view : screen.view()->subviews())
      if (view && std::find(tabs.begin(), tabs.end(), view) != tabs.end()) front = view;
    return front;
  }
  void tapTab(PlayDetailViewController& screen, int index) {
    ASSERT_TRUE(screen.segControl());
    ASSERT_LT(index, static_cast<int>(screen.segControl()->items().size()));
    ASSERT_TRUE(zt::tap(screen.segControl()->items()[static_cast<std::size_t>(index)]));
    waitForReplies();
  }
  static int count(const std::string& f) {
    const auto called = calledFunctions();
    return static_cast<int>(std::count(called.begin(), called.end(), f));
  }
  bool rowsShown(const std::shared_ptr<recommendedView>& related) {
    return runUntil([&] { return related && related->recommendedTB()->numberOfRowsInSection(0) > 0; }, 10);
  }
};

// The tab set follows the episodes: a series starts on its episode grid, a single programme on
// its details, and the visible index maps onto the tab kind.
TEST_F(VodTabsTest, TheTabSetFollowsTheEpisodes) {
  struct Case {
    const char* name;
    const char* contentId;
    Titles titles;
  };
  const Case cases[] = {
      {"a series", "zv1001", {"选集", "详情", "说说", "相关"}},
      {"a single programme", "zv1006", {"详情", "说说", "相关"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    auto screen = openProgramme(programme(c.contentId));
    const bool series = c.titles.size() == 4;
    EXPECT_EQ(screen->hasSeries(), series);
    EXPECT_EQ(screen->array_tabs(), c.titles);
    ASSERT_TRUE(screen->segControl());
    EXPECT_EQ(screen->segControl()->titles(), c.titles);
    EXPECT_EQ(screen->segControl()->currentSelectedIndex(), 0);
    EXPECT_EQ(screen->selectTag(), 0u);
    EXPECT_EQ(screen->segControl()->superview(), screen->controlContainer());
    // The first tab opens by itself.
    if (series) {
      EXPECT_EQ(frontTab(*screen), screen->seriesView());
      EXPECT_EQ(screen->seriesView()->detailList().size(), 12u);
      EXPECT_EQ(screen->seriesView()->frame(), (ui::Rect{0, 225, 320, screen->view()->frame().height()}));
    } else {
      EXPECT_EQ(frontTab(*screen), screen->detailView());
      ASSERT_TRUE(runUntil([&] { return screen->detailView()->detailsVCInfo() != nullptr; }, 10));
      EXPECT_EQ(screen->detailPageInfo()->detailsVideoInfo()->title(), screen->detailView()->detailsVCInfo()->title());
    }
    for (long i = 0; i < static_cast<long>(c.titles.size()); ++i) EXPECT_EQ(screen->tabIndexMap(i), series ? i : i + 1);

    // The last tab is always the related list, the one before it the comments.
    const int last = static_cast<int>(c.titles.size()) - 1;
    tapTab(*screen, last);
    EXPECT_EQ(screen->selectTag(), static_cast<unsigned>(last));
    EXPECT_EQ(frontTab(*screen), screen->recomView());
    ASSERT_TRUE(rowsShown(screen->recomView()));
    EXPECT_EQ(screen->recomView()->recommendedList().size(), 5u);
    EXPECT_EQ(screen->recomView()->recommendedList()[0]->title(), "江南小馆 A Small Kitchen in Jiangnan");
    EXPECT_EQ(screen->recomView()->recommendedList()[0]->name(), "江南小馆 A Small Kitchen in Jiangnan");
    EXPECT_EQ(screen->recomView()->recommendedList()[0]->pic_url(), MediaItem::imagePath("images/banner3.png"));
    tapTab(*screen, last - 1);
    EXPECT_EQ(frontTab(*screen), screen->commentView());
    const double top = screen->videoPlayerViewController()->view()->frame().height() + 45;
    EXPECT_EQ(screen->commentView()->frame(), (ui::Rect{0, top, 320, screen->view()->frame().height() - top}));
    EXPECT_EQ(screen->commentView()->commentArray.size(), 20u);
    EXPECT_EQ(screen->commentView()->totalPage, 2u);
    ASSERT_FALSE(calls("getCommentList_v2").empty());
    EXPECT_EQ(calls("getCommentList_v2").back().at("rid"), c.contentId);
    stack->popToRootViewController(false);
    settle();
  }
}

// The episode grid's layout: two categories always list by title ("4"), otherwise the opening
// ticket says. The details' layout: the record's content type, otherwise the ticket's.
TEST_F(VodTabsTest, TheLayoutsOfTheEpisodesAndTheDetails) {
  struct Grid {
    Text category;
    Text clickProgram;
    bool titled;
  };
  for (const Grid& c : {Grid{"11", "1", true}, Grid{"434", std::nullopt, true}, Grid{"12", "1", false},
                        Grid{std::nullopt, "4", true}, Grid{std::nullopt, "1", false}, Grid{"x", "4", true}}) {
    SCOPED_TRACE(c.category.value_or("null") + " / " + c.clickProgram.value_or("null"));
    auto record = std::make_shared<MediaInfo>();
    record->setCategoryID(c.category);
    auto screen = openProgramme(programme("zv1001", c.clickProgram, record));
    ASSERT_TRUE(screen->seriesView());
    EXPECT_EQ(screen->seriesView()->templateBLZY(), c.titled);
    stack->popToRootViewController(false);
    settle();
  }
  struct Details {
    Text contentType;
    unsigned long layout;
  };
  // The ticket asks for the collapsed layout ("6"); the content types name their own.
  for (const Details& c : {Details{"103", detailsView::kPlain}, Details{"104", detailsView::kVariety},
                           Details{"102", detailsView::kPlain}, Details{std::nullopt, detailsView::kCollapsed},
                           Details{"7", detailsView::kCollapsed}}) {
    SCOPED_TRACE(c.contentType.value_or("null"));
    auto record = std::make_shared<MediaInfo>();
    record->setContentType(c.contentType);
    auto screen = openProgramme(programme("zv1006", "6", record));
    ASSERT_TRUE(screen->detailView());
    ASSERT_TRUE(runUntil([&] { return screen->detailView()->detailsVCInfo() != nullptr; }, 10));
    EXPECT_EQ(screen->detailView()->type(), c.layout);
    stack->popToRootViewController(false);
    settle();
  }
}

TEST_F(VodTabsTest, TheRelatedTabAsksWithTheProgrammesProductIdElseTheFirstEpisodes) {
  struct Case {
    const char* contentId;
    Text productId;
    Text asked;
  };
  for (const Case& c : {Case{"zv1001", "pk-own", "pk-own"}, Case{"zv1002", std::nullopt, "pk01"},
                        Case{"zv1001", std::nullopt, ""}, Case{"zv1006", std::nullopt, ""}}) {
    SCOPED_TRACE(std::string(c.contentId) + " " + c.productId.value_or("null"));
    auto record = std::make_shared<MediaInfo>();
    record->setProductID(c.productId);
    auto screen = openProgramme(programme(c.contentId, std::nullopt, record));
    EXPECT_EQ(screen->relatedProductId(), c.asked);
    if (auto alert = ui::AlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    stack->popToRootViewController(false);
    settle();
  }
}

// A related programme plays on the same screen with its own tabs: the player pauses, the
// ticket is the chosen programme's, its episodes come, and the comments start again.
TEST_F(VodTabsTest, ARelatedProgrammePlaysOnTheSameScreen) {
  auto first = programme("zv1006");
  auto screen = openProgramme(first);
  ASSERT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->isPlaying(); }, 10));
  tapTab(*screen, 1);
  ASSERT_TRUE(screen->commentView());
  tapTab(*screen, 2);
  ASSERT_TRUE(rowsShown(screen->recomView()));
  const auto chosen = screen->recomView()->recommendedList()[1];
  ASSERT_EQ(chosen->contentID(), "zv1001");
  server->journal().clear();

  auto table = screen->recomView()->recommendedTB();
  auto row = table->cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(row);
  ASSERT_TRUE(zt::tap(row));
  EXPECT_FALSE(screen->videoPlayerViewController()->isPlaying());
  EXPECT_EQ(stack->topViewController(), screen);
  EXPECT_NE(screen->videoTicket(), first);
  EXPECT_EQ(screen->videoTicket()->mediaInfo(), chosen);
  EXPECT_EQ(screen->videoTicket()->clicktype(), 200);
  EXPECT_EQ(screen->videoTicket()->playtype(), 1u);
  EXPECT_EQ(screen->tempTicket(), first);
  EXPECT_FALSE(screen->commentView()) << "a new tab set starts a new comment list";

  waitForReplies();
  EXPECT_TRUE(screen->hasSeries());
  EXPECT_EQ(screen->seriesList().size(), 12u);
  EXPECT_EQ(screen->array_tabs(), (Titles{"选集", "详情", "说说", "相关"}));
  EXPECT_EQ(frontTab(*screen), screen->seriesView());
  EXPECT_EQ(screen->seriesView()->detailList().size(), 12u);
  EXPECT_EQ(screen->detailPageInfo()->mediaInfo(), chosen);
  ASSERT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->isPlaying(); }, 10));
  EXPECT_EQ(screen->videoPlayerViewController()->videoPageInfo->contentId(), screen->seriesList().front()->contentId());
  const auto called = calledFunctions();
  EXPECT_EQ(count("mobilePlayInfo"), 1);

  tapTab(*screen, 2);
  ASSERT_TRUE(screen->commentView());
  EXPECT_EQ(calls("getCommentList_v2").back().at("rid"), "zv1001");
}

// A second related choice before the first one's episodes came: the second programme plays,
// under its own name, without the first one's episodes.
TEST_F(VodTabsTest, TheLastOfTwoQuickRelatedChoicesPlays) {
  auto screen = openProgramme(programme("zv1004"));
  ASSERT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->isPlaying(); }, 10));
  tapTab(*screen, 3);
  ASSERT_TRUE(rowsShown(screen->recomView()));
  const auto& list = screen->recomView()->recommendedList();
  auto rowOf = [&](const std::string& contentId) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]->contentID() == contentId) return static_cast<int>(i);
    return -1;
  };
  // A series first, then a programme without episodes.
  const int series = rowOf("zv1001"), single = rowOf("zv1006");
  ASSERT_GE(series, 0);
  ASSERT_GE(single, 0);
  const auto chosen = list[static_cast<std::size_t>(single)];
  auto table = screen->recomView()->recommendedTB();
  ASSERT_TRUE(zt::tap(table->cellForRowAtIndexPath({0, series})));
  ASSERT_TRUE(zt::tap(table->cellForRowAtIndexPath({0, single})));
  waitForReplies();
  ASSERT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->isPlaying(); }, 10));
  EXPECT_EQ(screen->videoTicket()->mediaInfo(), chosen);
  EXPECT_EQ(screen->videoTicket()->url(), "zv1006");
  EXPECT_FALSE(screen->hasSeries());
  EXPECT_TRUE(screen->seriesList().empty());
  EXPECT_EQ(screen->array_tabs(), (Titles{"详情", "说说", "相关"}));
  EXPECT_EQ(screen->videoPlayerViewController()->videoPageInfo->contentId(), "zv1006");
}

// The keyboard lifts the screen so that the comment bar stays in sight; the first keyboard ever
// stores the bar's offset, and later ones reuse it.
TEST_F(VodTabsTest, TheKeyboardLiftsTheScreenAndTheBarKeepsItsOffset) {
  auto& defaults = fnd::UserDefaults::standard();
  defaults.setInteger("commentIconY_offset", 0);
  auto screen = openProgramme(programme("zv1006"));
  tapTab(*screen, 1);
  const auto& field = screen->commentView()->inputToolBarView()->textView();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(zt::tap(field));
    ASSERT_TRUE(ui::Keyboard::isVisible());
    EXPECT_TRUE(runUntil([&] { return screen->view()->frame().y() == -(ui::Keyboard::kHeight - 100); }, 5));
    EXPECT_EQ(defaults.integerForKey("commentIconY_offset"), -2);
    EXPECT_EQ(field->contentOffset().y, -2);
    field->setContentOffset({0, 5});
    screen->view()->endEditing(true);
    EXPECT_FALSE(ui::Keyboard::isVisible());
    EXPECT_TRUE(runUntil([&] { return screen->view()->frame().y() == 64; }, 5));
  }
}

// Replies that the log-in or purchase window answers end the comment tab's requests like any
// failure, and the tab says nothing of its own.
TEST_F(VodTabsTest, ALogInOrPurchaseReplyEndsTheCommentRequestsQuietly) {
  auto screen = openProgramme(programme("zv1006"));
  tapTab(*screen, 1);
  auto list = screen->commentView();
  ASSERT_EQ(list->commentArray.size(), 20u);
  for (long long code : {917LL, 30902LL, 136LL}) {
    SCOPED_TRACE(code);
    const auto rows = list->commentArray.size();
    const std::string body = R"({"code":)" + std::to_string(code) + R"(,"msg":"请先登录"})";
    server->faults().add({.f = "getCommentList_v2", .times = 1, .body = body});
    list->updateCommentData();
    waitForReplies();
    EXPECT_TRUE(messagesOn(list).empty()) << "the spinner stopped";
    EXPECT_TRUE(messages().empty()) << "no toast of the tab's own";
    EXPECT_FALSE(list->refreshControl() && list->refreshControl()->isRefreshing());
    EXPECT_EQ(list->commentArray.size(), rows);

    server->faults().add({.f = "addComment_v2", .times = 1, .body = body});
    send(list, "第" + std::to_string(code) + "条");
    waitForReplies();
    ASSERT_FALSE(list->commentArray.empty());
    EXPECT_EQ(list->commentArray.front()->commentStatus(), 2) << "marked as failed";
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    screen->view()->endEditing(true);
    settle();
  }
}

TEST_F(VodTabsTest, Snapshots) {
  auto screen = openProgramme(programme("zv1001"));
  ASSERT_TRUE(waitForPictures(screen->view()));
  EXPECT_FALSE(writeSnapshot("vod-tab-episodes.png").empty());
  for (int tab = 1; tab < 4; ++tab) {
    tapTab(*screen, tab);
    if (tab == 1) ASSERT_TRUE(runUntil([&] { return screen->detailView()->detailsVCInfo() != nullptr; }, 10));
    if (tab == 3) ASSERT_TRUE(rowsShown(screen->recomView()));
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    waitForPictures(screen->view());
    settle();
    const char* names[] = {"", "vod-tab-details.png", "vod-tab-comments.png", "vod-tab-related.png"};
    EXPECT_FALSE(writeSnapshot(names[tab]).empty());
  }
}

// The more-comments screen.

class MoreCommentTest : public VodTabsTest {
 protected:
  std::shared_ptr<MoreCommentViewController> openMore(std::shared_ptr<VCAirPortTicket> t,
                                                      std::shared_ptr<VideoPageInfo> page) {
    // The detail screen's own list took the more button.
    fnd::UserDefaults::standard().setBool("MoreBL", true);
    auto root = ui::make<ui::ViewController>();
    stack = ui::make<ui::NavigationController>(root);
    window()->setRootViewController(stack);
    settle();
    auto more = ui::make<MoreCommentViewController>();
    more->setVideoTicket(std::move(t));
    if (page) more->setDetailPageInfo(std::move(page));
    stack->pushViewController(more, false);
    waitForReplies();
    return more;
  }
};

// An on-demand programme's comments are asked and sent by its content id, whichever record
// family carries it; a live programme's by the live id of the page's record (asking) or of the
// ticket's record (sending), with the page's product id.
TEST_F(MoreCommentTest, EachKindOfProgrammeNamesItsComments) {
  enum Record { kOlder, kNewer, kLive };
  struct Case {
    const char* name;
    Record record;
    const char* listRid;
    const char* sendRid;
    const char* productId;
  };
  for (const Case& c : {Case{"on demand", kOlder, "zv1001", "zv1001", "pk-vod"},
                        Case{"on demand, a content item", kNewer, "zv1001", "zv1001", "pk-vod"},
                        Case{"live", kLive, "live-page", "live-ticket", "pk-page"}}) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    const bool live = c.record == kLive;
    auto t = ticket(live ? 2 : 1, "x");
    auto page = std::make_shared<VideoPageInfo>();
    page->setProducetId("pk-page");
    if (c.record == kNewer) {
      auto item = std::make_shared<MediaItem>();
      item->setContentId("zv1001");
      item->setProductId("pk-vod");
      item->setTitle("山海之间");
      t->setMediaInfo(item);
    } else if (live) {
      // As a schedule reply without a content id makes it.
      auto record = std::make_shared<LiveMediaInfo>();
      record->setContentID(std::nullopt);
      record->setLiveId("live-ticket");
      record->setTitle("直播节目");
      t->setMediaInfo(record);
      auto pageRecord = std::make_shared<LiveMediaInfo>();
      pageRecord->setLiveId("live-page");
      page->setMediaInfo(pageRecord);
    } else {
      auto record = std::make_shared<MediaInfo>();
      record->setContentID("zv1001");
      record->setProductID("pk-vod");
      record->setTitle("山海之间");
      t->setMediaInfo(record);
    }
    auto more = openMore(t, page);
    auto title = std::dynamic_pointer_cast<ui::Label>(more->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "更多评论");
    const auto& list = more->commentView();
    EXPECT_EQ(list->frame(), (ui::Rect{0, 0, 320, more->view()->bounds().height()}));
    // Its input bar is in sight at the bottom of the screen.
    const ui::Rect bar = list->inputToolBarView()->convertRect(list->inputToolBarView()->bounds(), window().get());
    EXPECT_LE(bar.y() + bar.height(), window()->bounds().height());
    EXPECT_GT(bar.y(), window()->bounds().height() - 60);
    ASSERT_EQ(calls("getCommentList_v2").size(), 1u);
    EXPECT_EQ(calls("getCommentList_v2")[0].at("rid"), c.listRid);
    EXPECT_EQ(calls("getCommentList_v2")[0].at("page"), "1");
    EXPECT_EQ(list->commentArray.size(), 20u);
    EXPECT_FALSE(list->inputToolBarView()->MoreButton()) << "only the detail screen's bar has the more button";
    send(list, "好看");
    waitForReplies();
    ASSERT_EQ(calls("addComment_v2").size(), 1u);
    const auto sent = calls("addComment_v2")[0];
    EXPECT_EQ(sent.at("rid"), c.sendRid);
    EXPECT_EQ(sent.at("productId"), c.productId);
    EXPECT_EQ(sent.at("rname"), live ? "直播节目" : "山海之间");
    EXPECT_EQ(sent.at("comment"), "好看");
    more->view()->endEditing(true);
    settle();
  }
}

// After a keyboard went the list starts under the bar; back leaves with the light status bar.
TEST_F(MoreCommentTest, TheKeyboardAndTheWayBack) {
  auto t = programme("zv1001");
  auto more = openMore(t, nullptr);
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
  const auto& field = more->commentView()->inputToolBarView()->textView();
  ASSERT_TRUE(zt::tap(field));
  ASSERT_TRUE(ui::Keyboard::isVisible());
  more->view()->endEditing(true);
  ASSERT_TRUE(runUntil([&] { return more->commentView()->frame().y() == 64; }, 5));
  EXPECT_EQ(more->commentView()->frame(), (ui::Rect{0, 64, 320, more->view()->frame().height() - 64}));
  EXPECT_EQ(more->view()->frame().y(), 0);
  EXPECT_TRUE(writeSnapshot("vod-more-comments.png").size());

  auto back = more->navigationItem()->leftBarButtonItem();
  ASSERT_TRUE(back && back->customView());
  EXPECT_EQ(zt::textOf(*back->customView()), "  返回");
  ASSERT_TRUE(finishTransitions());
  ASSERT_TRUE(zt::tap(back->customView()));
  ASSERT_TRUE(finishTransitions());
  EXPECT_NE(stack->topViewController(), more);
  EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::LightContent);
}

// The detail screen's more button opens the comments of the same programme, and back returns.
TEST_F(MoreCommentTest, TheMoreButtonOpensTheSameProgrammesComments) {
  fnd::UserDefaults::standard().setBool("MoreBL", false);
  auto screen = openProgramme(programme("zv1006"));
  tapTab(*screen, 1);
  auto button = screen->commentView()->inputToolBarView()->MoreButton();
  ASSERT_TRUE(button);
  server->journal().clear();
  ASSERT_TRUE(finishTransitions());
  ASSERT_TRUE(zt::tap(button));
  ASSERT_TRUE(finishTransitions());
  auto more = std::dynamic_pointer_cast<MoreCommentViewController>(stack->topViewController());
  ASSERT_TRUE(more);
  EXPECT_EQ(more->videoTicket(), screen->videoTicket());
  EXPECT_EQ(more->detailPageInfo(), screen->detailPageInfo());
  waitForReplies();
  ASSERT_EQ(calls("getCommentList_v2").size(), 1u);
  EXPECT_EQ(calls("getCommentList_v2")[0].at("rid"), "zv1006");
  more->leftBarAction();
  ASSERT_TRUE(finishTransitions());
  EXPECT_EQ(stack->topViewController(), screen);
}

}  // namespace
}  // namespace dt
