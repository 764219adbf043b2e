// The goods tab: both pages from the stand-in's goods page, the grid's hairlines, the item
// size, the tabs as the only way between the pages, a tapped good reaching the router, and a
// goods reply set with a page missing or failing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "platform/ui/CollectionViewFlowLayout.hpp"
#include "src/live/GoodsView.hpp"
#include "src/live/ShangpinViewCell.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "tests/src/live/ActivityPagesFixture.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace goods_view {

constexpr const char* kGoodsPath = "/clt4/4G/2015xzym/spqpfb/index.json";

class GoodsViewTest : public lt::ActivityPagesFixture {
 protected:
  // The host is set before the screen is shown, because a tapped good is later looked for on the
  // navigation around it. Waiting for the replies comes before settling, so that the layout pass
  // already has the goods to lay out.
  void open() {
    screen = GoodsView::viewController();
    screen->setVC(host);
    show(screen);
    waitForReplies();
    settle();
  }
  // A missing page gives an empty list, and a good without a title gives "?", so it still takes
  // its place in the comparison instead of dropping out unnoticed.
  std::vector<std::string> titlesOn(int index) {
    std::vector<std::string> out;
    auto page = screen->page(index);
    if (page)
      for (const auto& good : page->dataArray()) out.push_back(good->title().value_or("?"));
    return out;
  }
  // Returns the paths as the server's record holds them, repeats included. A call without a path
  // makes at() throw, which fails the test.
  std::vector<std::string> pathsAsked() {
    std::vector<std::string> out;
    for (const auto& call : calls("getNewCPSIndex")) out.push_back(call.params.at("path"));
    return out;
  }
  // The cells of a page once every picture has come.
  std::vector<std::shared_ptr<ShangpinViewCell>> cellsWithPictures(int index) {
    // The page is used without a check, so the screen must be open and the index must belong to a
    // page.
    auto page = screen->page(index);
    std::vector<std::shared_ptr<ShangpinViewCell>> cells;
    // Each pass settles and collects the cells afresh, since cells may appear between passes.
    // Items that have no cell of this class at the moment are skipped, so the wait covers just the
    // cells the page hands out. An empty list counts as not ready; otherwise the picture check
    // would pass with nothing to look at.
    EXPECT_TRUE(runUntil([&] {
      settle();
      cells.clear();
      for (int i = 0; i < page->numberOfItemsInSection(0); ++i)
        if (auto c = std::dynamic_pointer_cast<ShangpinViewCell>(page->cellForItemAtIndexPath(ui::IndexPath::forItem(i, 0))))
          cells.push_back(c);
      for (const auto& c : cells)
        if (!c->imageView()->image()) return false;
      return !cells.empty();
    }));
    return cells;
  }

  std::shared_ptr<GoodsView> screen;
};

TEST_F(GoodsViewTest, BothPagesFromTheStandinAndOnlyTheTabsTurnThem) {
  open();
  EXPECT_EQ(titlesOn(0), (std::vector<std::string>{"无线蓝牙耳机", "双人电影兑换券", "手冲咖啡礼盒", "保温便携水杯",
                                                   "羊毛围巾（灰）"}));
  EXPECT_EQ(titlesOn(1), (std::vector<std::string>{"智能体脂秤", "亲子绘本套装", "竹纤维毛巾四条装", "迷你加湿器"}));
  // Each page asks for the goods page and both tabs on its own.
  auto asked = pathsAsked();
  // The order in which the two pages' requests arrive is not part of the check. Sorting puts the
  // goods page first, then jrqg, then wqqg, each of them twice.
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{kGoodsPath, kGoodsPath, "/clt4/4G/2015xzym/spqpfb/jrqg/index.json",
                                             "/clt4/4G/2015xzym/spqpfb/jrqg/index.json",
                                             "/clt4/4G/2015xzym/spqpfb/wqqg/index.json",
                                             "/clt4/4G/2015xzym/spqpfb/wqqg/index.json"}));
  EXPECT_EQ(calls("getNewCPSIndex").front().params.at("type"), "homeIndex");

  // Two columns of 150 x 180 on a page 320 points wide, 10 points from its edges.
  auto page = screen->page(0);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->frame().width(), 320);
  auto first = page->collectionViewLayout()->layoutAttributesForItemAtIndexPath(ui::IndexPath::forItem(0, 0));
  auto second = page->collectionViewLayout()->layoutAttributesForItemAtIndexPath(ui::IndexPath::forItem(1, 0));
  ASSERT_TRUE(first && second);
  // The margin of 10 and the width of 150 end the first item at 160, where the second starts with
  // no gap. The second ends at 310, which leaves the same 10 points on the right of 320.
  EXPECT_EQ(first->frame, (ui::Rect{10, 10, 150, 180}));
  EXPECT_EQ(second->frame, (ui::Rect{160, 10, 150, 180}));

  // The snapshot has to wait for the pictures, or its content would depend on how fast they load.
  cellsWithPictures(0);
  writeSnapshot(screen->view(), "live-goods-today.png");
  // The past goods at once, without a turn; a drag moves nothing.
  ASSERT_TRUE(zt::tap(screen->segCtrl()->items().at(1)));
  // Read straight after the tap with no settling in between, so an animated turn would still be
  // caught running.
  EXPECT_FALSE(screen->carousel()->isScrolling());
  EXPECT_EQ(screen->carousel()->currentItemIndex(), 1);
  // The finger goes 280 points to the right, the direction that would bring back page 0 if
  // dragging were allowed. The index is read after settling, so a late turn would be noticed too.
  zt::dragAndRelease(screen->carousel(), {20, 200}, {300, 200});
  settle();
  EXPECT_EQ(screen->carousel()->currentItemIndex(), 1);
  cellsWithPictures(1);
  writeSnapshot(screen->view(), "live-goods-past.png");
  // Two pages with three requests each make 6. The count is taken after the tab change, so a page
  // built again on switching would raise it.
  EXPECT_EQ(pathsAsked().size(), 6u) << "the pages are made once";

  // A tapped good opens its programme through the router, over the host.
  auto cell = std::dynamic_pointer_cast<ShangpinViewCell>(
      screen->page(1)->cellForItemAtIndexPath(ui::IndexPath::forItem(1, 0)));
  // Item 1 of the past goods is the second title in the list checked above, which is why the
  // ticket below must carry that title.
  ASSERT_TRUE(cell);
  ASSERT_TRUE(zt::tap(cell));
  ASSERT_TRUE(finishTransitions());
  auto detail = std::dynamic_pointer_cast<AirPortPlayPlaceholderScreen>(navigation->topViewController());
  ASSERT_TRUE(detail) << navigation->viewControllers().size() << " " << typeid(*navigation->topViewController()).name();
  ASSERT_TRUE(detail->ticket());
  EXPECT_EQ(detail->ticket()->url(), "zv1001");
  EXPECT_EQ(detail->ticket()->title(), "亲子绘本套装");
}

// The table pins these rules. The bottom line is hidden in the last row and the right line in the
// right column. Bottom lines leave 8 points free at the outer edge: 8 to 150 on the left, 0 to 142
// on the right, so the two meet in the middle. Right lines start 8 points down in the first row
// and stop 8 points short in the last. With a single good the first-row rule wins, giving 8 to
// 180.
TEST_F(GoodsViewTest, HairlinesDrawTheGridBetweenTheGoods) {
  struct Line {
    bool shown;
    ui::Rect frame;
  };
  // The frames are compared for hidden lines as well, so a change to the geometry shows up even
  // where nothing is drawn.
  struct Case {
    int count, index;
    Line bottom, right;
  };
  // A cell of 150 x 180.
  const Case cases[] = {
      {5, 0, {true, {8, 179, 142, 1}}, {true, {149, 8, 1, 172}}},
      {5, 1, {true, {0, 179, 142, 1}}, {false, {149, 8, 1, 172}}},
      {5, 2, {true, {8, 179, 142, 1}}, {true, {149, 0, 1, 180}}},
      {5, 3, {true, {0, 179, 142, 1}}, {false, {149, 0, 1, 172}}},
      {5, 4, {false, {8, 179, 142, 1}}, {true, {149, 0, 1, 172}}},
      {4, 0, {true, {8, 179, 142, 1}}, {true, {149, 8, 1, 172}}},
      {4, 1, {true, {0, 179, 142, 1}}, {false, {149, 8, 1, 172}}},
      {4, 2, {false, {8, 179, 142, 1}}, {true, {149, 0, 1, 172}}},
      {4, 3, {false, {0, 179, 142, 1}}, {false, {149, 0, 1, 172}}},
      {1, 0, {false, {8, 179, 142, 1}}, {true, {149, 8, 1, 172}}},
  };
  // One cell goes through all the cases, as a reused cell would. Hiding must therefore be undone
  // as well: the bottom line is hidden for 4 of 5 and must be back for 0 of 4.
  auto cell = ui::make<ShangpinViewCell>(ui::Rect{0, 0, 150, 180});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
    cell->updateLines(c.index, c.count);
    EXPECT_EQ(!cell->bottomLine()->isHidden(), c.bottom.shown);
    EXPECT_EQ(cell->bottomLine()->frame(), c.bottom.frame);
    EXPECT_EQ(!cell->rightLine()->isHidden(), c.right.shown);
    EXPECT_EQ(cell->rightLine()->frame(), c.right.frame);
  }
  EXPECT_DOUBLE_EQ(cell->bottomLine()->alpha(), ShangpinViewCell::kLineAlpha);
  EXPECT_DOUBLE_EQ(cell->rightLine()->layer().zPosition, ShangpinViewCell::kLineZPosition);
}

TEST_F(GoodsViewTest, AFailedOrEmptyTabLeavesOnlyItsOwnPageEmpty) {
  // Here `page` is the index the view is built with, 0 for today's goods and 1 for the past ones,
  // and `goods` is the number it must end up with.
  struct Case {
    const char* what;
    const char* path;  // answered with the reply
    fnd::Json reply;
    int page;
    std::size_t goods;
  };
  const fnd::Json failed = {{"code", 5001}, {"msg", "服务繁忙"}};
  const fnd::Json noChildren = {{"children", fnd::Json::array()}};
  // With a single tab there is no second entry for page 1 to take its goods from, so that page
  // must stay empty.
  const fnd::Json oneTab = {{"tabs", fnd::Json::array({{{"path", "/a"}}})}};
  // The cases keep c_str() pointers into these strings, so the strings must be declared before the
  // table and live as long as it does.
  const std::string today = "/clt4/4G/2015xzym/spqpfb/jrqg/index.json", past = "/clt4/4G/2015xzym/spqpfb/wqqg/index.json";
  const Case cases[] = {
      {"today's tab fails: no past goods in today's place", today.c_str(), failed, 0, 0},
      {"today's tab fails: the past goods still come", today.c_str(), failed, 1, 4},
      {"the past tab fails: today's goods still come", past.c_str(), failed, 0, 5},
      {"the past tab fails", past.c_str(), failed, 1, 0},
      {"today's tab without children", today.c_str(), noChildren, 0, 0},
      {"today's tab without children: the past goods still come", today.c_str(), noChildren, 1, 4},
      {"a goods page of one tab", kGoodsPath, oneTab, 1, 0},
      {"today's goods among things that are no goods", today.c_str(),
       {{"children", fnd::Json::array({{{"data", fnd::Json::array({1, nullptr, "x", fnd::Json::object(),
                                                                    {{"title", "围巾"}, {"contentId", "zv1005"}}})}}})}},
       0, 1},
      {"the goods page fails", kGoodsPath, failed, 0, 0},
  };
  // Fetched before any fault is added, so that the replacement handler can pass on the requests it
  // does not mean to change.
  const auto normal = standin::HandlerRegistry::find("/Internet", "index", "*");
  ASSERT_TRUE(normal);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Shared with the handler, which holds its own reference through the copy capture, and atomic
    // so that it can be set from whichever thread serves the request.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    const std::string path = c.path;
    const fnd::Json reply = c.reply;
    const int fault = server->faults().add(
        {.f = "getNewCPSIndex",
         .times = 0,
         .handler = [=](const standin::ServiceCall& call, standin::ServerState& state) {
           // The goods page and both tabs go through the same service function, so the path
           // decides which one gets the case's reply. The other requests must still be answered
           // normally, or a page could be empty for the wrong reason.
           if (call.param("path") == path) {
             answered->store(true);
             return reply;
           }
           return normal(call, state);
         }});
    // The page is built on its own, without the screen or its neighbour, and asks for its goods by
    // itself.
    auto page = ui::make<ShangpinView>(ui::Rect{0, 0, 320, 280}, c.page);
    waitForReplies();
    // Proves that the altered reply was really fetched. Without this, a page that never asked
    // would pass the cases that expect 0 goods.
    EXPECT_TRUE(*answered);
    EXPECT_EQ(page->dataArray().size(), c.goods);
    // Left in place, the fault would still answer its path during the next case.
    server->faults().remove(fault);
  }
}

}  // namespace goods_view
