/*
 * Checks the tickets that items and links hand to the shared router when asked to open.
 * makeFlyFrom fills a ticket from the record and passes it on with the screen; the recording
 * router keeps both, so a test reads the result from its flights. The router is one object for the
 * whole test, so table tests clear it before each case.
 */
#include <gtest/gtest.h>

#include "platform/ui/ViewController.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaAreaItem.hpp"
#include "tests/src/model/ModelTest.hpp"

namespace zt {
namespace {

using TicketTest = ModelTest;

TEST_F(TicketTest, NewTicketsStartEmpty) {
  VCAirPortTicket ticket;
  EXPECT_EQ(ticket.playtype(), 0u);
  EXPECT_EQ(ticket.clicktype(), 0);
  EXPECT_EQ(ticket.datetype(), 0);
  EXPECT_EQ(ticket.areacode(), 0u);
  EXPECT_EQ(ticket.tag(), 0u);
  EXPECT_EQ(ticket.playedTime(), 0u);
  EXPECT_FALSE(ticket.url());
  EXPECT_FALSE(ticket.title());
  EXPECT_FALSE(ticket.mediaInfo());
  EXPECT_FALSE(ticket.userInfo());
  // A ticket from the router's factory differs from a bare one in its date type: -1 instead of 0.
  EXPECT_EQ(TicketRouter::makeTicket()->datetype(), -1);
}

// The url is the first non-empty one of freeLiveId, liveId and contentId. A live id gives play
// type 0 even with a product and a pid. A content id gives 1, or 2 when productId and pid are both
// filled, and only then does the pid travel as the extra url. With no usable id the ticket still
// flies, without a url.
TEST_F(TicketTest, ItemTicketsByPlayType) {
  struct Case {
    const char* item;
    std::optional<std::string> url;
    unsigned playtype;
    std::optional<std::string> extraUrl;
  } cases[] = {
      {R"({"freeLiveId": "F-1", "liveId": "L-1", "contentId": "c-1"})", "F-1", 0, std::nullopt},
      {R"({"freeLiveId": "", "liveId": "L-1", "contentId": "c-1"})", "L-1", 0, std::nullopt},
      {R"({"liveId": "L-1", "productId": "pk", "pid": "p-1"})", "L-1", 0, std::nullopt},
      {R"({"contentId": "c-1"})", "c-1", 1, std::nullopt},
      {R"({"contentId": "c-1", "productId": "pk"})", "c-1", 1, std::nullopt},
      {R"({"contentId": "c-1", "productId": "pk", "pid": "p-1"})", "c-1", 2, "p-1"},
      {R"({"contentId": "c-1", "productId": "", "pid": "p-1"})", "c-1", 1, std::nullopt},
      {R"({"contentId": "", "pid": "p-1", "title": "t"})", std::nullopt, 0, std::nullopt},
      {R"({"title": "t"})", std::nullopt, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    router->flights.clear();
    // The item is a temporary and gone after this statement, so the recorded ticket has to stand
    // on its own.
    MediaItem::initWithDictionary(json(c.item))->makeFlyFrom(nullptr);
    ASSERT_EQ(router->flights.size(), 1u);
    auto ticket = router->flights[0].first;
    EXPECT_EQ(ticket->url(), c.url);
    EXPECT_EQ(ticket->playtype(), c.playtype);
    EXPECT_EQ(ticket->extraUrl(), c.extraUrl);
    EXPECT_EQ(ticket->datetype(), -1);
  }
}

// The click parameter becomes the ticket's click program, and the relative cover arrives completed
// with the image host.
TEST_F(TicketTest, ItemTicketCarriesTheClickAndTheLiveRecord) {
  auto item = MediaItem::initWithDictionary(
      json(R"({"liveId": "L-9", "pid": "p-9", "productId": "pk-2", "title": "晚间新闻",
      "clickType": 0, "clickParam": "2", "cover": "c/9.jpg", "startTime": "2015-03-02 20:00:00"})"));
  auto screen = std::make_shared<ui::ViewController>();
  item->makeFlyFrom(screen);
  ASSERT_EQ(router->flights.size(), 1u);
  EXPECT_EQ(router->flights[0].second, screen) << "the router opens from the screen that asked";
  auto ticket = router->flights[0].first;
  EXPECT_EQ(ticket->clickProgram(), "2");
  EXPECT_EQ(ticket->clicktype(), 0);
  EXPECT_EQ(ticket->productID(), "pk-2");
  EXPECT_EQ(ticket->picPath(), "http://img.zevo.test/c/9.jpg");
  EXPECT_EQ(ticket->title(), "晚间新闻");
  // The media info is held by a base type; the cast shows that an item with a live id attaches a
  // live record with its ids.
  auto live = std::dynamic_pointer_cast<LiveMediaInfo>(ticket->mediaInfo());
  ASSERT_TRUE(live);
  EXPECT_EQ(live->liveId(), "L-9");
  EXPECT_EQ(live->pid(), "p-9");

  // Without a router nothing opens, and nothing breaks.
  TicketRouter::setShared(nullptr);
  item->makeFlyFrom(nullptr);
  // The test's own pointer keeps the recording router alive after it is unset, so the count can
  // show that no second ticket came.
  EXPECT_EQ(router->flights.size(), 1u);
}

// A category's link takes the area code of the section around it, 59 or 68. A section's own link
// has no pointer back to its section, so its ticket carries 0. Links lead to a listing and not to
// a programme, hence no url and no media info.
TEST_F(TicketTest, MoreLinksCarryTheAreaCodeOfTheirSection) {
  auto page = MediaAreaItem::initWithDictionary(homePage());
  auto live = page->sectionItemAtIndex(1)->data();
  auto movie = page->sectionItemAtIndex(2)->data();
  struct Case {
    const char* what;
    std::shared_ptr<MediaMore> more;
    std::uint32_t areacode;
    std::int32_t clicktype;
    std::optional<std::string> clickProgram, title, productID;
  } cases[] = {
      {"link of a category", movie->categorys()[0]->more(), 59, 3, "/clt4/4G/movie/action.json", "更多动作片",
       std::nullopt},
      {"link of a section", movie->more(), 0, 1, "/clt4/4G/movie/all.json", "更多电影", "110"},
      {"link of a live category", live->categorys()[0]->more(), 68, 5, "/clt4/4G/live/ws.json", "更多卫视",
       "110"},
      {"link of the live section", live->more(), 0, 3, "/clt4/4G/live/all.json", "全部直播", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    router->flights.clear();
    c.more->makeFlyFrom(nullptr);
    ASSERT_EQ(router->flights.size(), 1u);
    auto ticket = router->flights[0].first;
    EXPECT_EQ(ticket->areacode(), c.areacode);
    EXPECT_EQ(ticket->clicktype(), c.clicktype);
    EXPECT_EQ(ticket->clickProgram(), c.clickProgram);
    EXPECT_EQ(ticket->title(), c.title);
    EXPECT_EQ(ticket->productID(), c.productID);
    EXPECT_FALSE(ticket->url());
    EXPECT_FALSE(ticket->mediaInfo());
  }
}

}  // namespace
}  // namespace zt
