// The rules tab: the built-in pages, an activity's titles and texts, the segment control as the
// only way between the pages, equal rules changing nothing and new rules reaching pages that
// were built for the old ones.
#include <gtest/gtest.h>

#include "platform/ui/TextView.hpp"
#include "src/live/RuleDescription.hpp"
#include "src/live/RuleModel.hpp"
#include "tests/src/live/ActivityPagesFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace rule_description {

std::shared_ptr<ActivityRules> rules(ActivityRules::Text tab1, ActivityRules::Text tab2, std::string msg1,
                                     std::string msg2) {
  auto r = std::make_shared<ActivityRules>();
  r->setTab1(std::move(tab1));
  r->setTab2(std::move(tab2));
  r->setTab1Msg(std::move(msg1));
  r->setTab2Msg(std::move(msg2));
  return r;
}

class RuleDescriptionTest : public lt::ActivityPagesFixture {
 protected:
  std::vector<std::string> titles() const { return screen->segCtrl()->titles(); }
  // The text on the page of an item, and the item at the centre of the carousel.
  std::string pageText(int index) const {
    auto page = screen->carousel()->itemViewAtIndex(index);
    auto text = page ? zt::find<ui::TextView>(page) : nullptr;
    return text ? text->text() : "(no page)";
  }
  std::string centredText() const {
    const auto& c = screen->carousel();
    for (int i : c->indexesForVisibleItems()) {
      auto page = c->itemViewAtIndex(i);
      if (std::abs(page->superview()->frame().midX() - c->bounds().midX()) < 0.5) return pageText(i);
    }
    return "(none centred)";
  }
  void choose(int index) {
    settle();  // new titles make their tabs at the next layout
    ASSERT_TRUE(zt::tap(screen->segCtrl()->items().at(static_cast<std::size_t>(index))));
    settle();
  }

  std::shared_ptr<RuleDescription> screen;
};

TEST_F(RuleDescriptionTest, ActivityTitlesAndTextsAndOnlyTheTabsTurnThePages) {
  screen = RuleDescription::viewController();
  ASSERT_TRUE(screen->isViewLoaded());
  EXPECT_EQ(screen->view()->backgroundColor(), RuleDescription::pageGrey());
  show(screen);
  EXPECT_EQ(titles(), (std::vector<std::string>{"教你怎么拍", "抢拍卷是什么"}));
  const std::string builtIn = pageText(0);
  EXPECT_FALSE(builtIn.empty());
  EXPECT_GT(pageText(1).size(), builtIn.size()) << "the second built-in page repeats the first";

  screen->setRules(rules("A", "B", "how to bid", "what a coupon is"));
  EXPECT_EQ(titles(), (std::vector<std::string>{"A", "B"}));
  choose(1);
  EXPECT_FALSE(screen->carousel()->isScrolling()) << "no animated turn";
  EXPECT_EQ(screen->carousel()->currentItemIndex(), 1);
  EXPECT_EQ(centredText(), "what a coupon is");

  // A drag of the pages does nothing; the tab chosen stays.
  zt::dragAndRelease(screen->carousel(), {300, 100}, {20, 100});
  settle();
  EXPECT_EQ(screen->carousel()->currentItemIndex(), 1);
  EXPECT_EQ(centredText(), "what a coupon is");

  // The same texts in another record change nothing: the same pages, the same tab.
  const auto page0 = screen->carousel()->itemViewAtIndex(0), page1 = screen->carousel()->itemViewAtIndex(1);
  screen->setRules(rules("A", "B", "how to bid", "what a coupon is"));
  EXPECT_EQ(screen->carousel()->itemViewAtIndex(0), page0);
  EXPECT_EQ(screen->carousel()->itemViewAtIndex(1), page1);
  EXPECT_EQ(screen->segCtrl()->currentSelectedIndex(), 1);
  screen->setRules(nullptr);
  EXPECT_EQ(titles(), (std::vector<std::string>{"A", "B"})) << "no rules keep the last ones";

  // New rules reach both pages, although the carousel hands the built pages back in another
  // order; a record without a title keeps the built-in one.
  screen->setRules(rules("C", std::nullopt, "bid once", "one coupon a bid"));
  EXPECT_EQ(titles(), (std::vector<std::string>{"C", "抢拍卷是什么"}));
  EXPECT_EQ(pageText(0), "bid once");
  EXPECT_EQ(pageText(1), "one coupon a bid");
  choose(1);
  EXPECT_EQ(centredText(), "one coupon a bid");
  choose(0);
  EXPECT_EQ(centredText(), "bid once");
  screen->setRules(rules(std::nullopt, "D", "x", "y"));
  EXPECT_EQ(titles(), (std::vector<std::string>{"教你怎么拍", "D"}));
}

TEST_F(RuleDescriptionTest, RulesGivenBeforeTheViewLoadsShowWhenItDoes) {
  screen = ui::make<RuleDescription>();
  screen->setRules(rules("规则一", "规则二", "第一页", "第二页"));
  EXPECT_FALSE(screen->isViewLoaded());
  show(screen);
  EXPECT_EQ(titles(), (std::vector<std::string>{"规则一", "规则二"}));
  EXPECT_EQ(centredText(), "第一页");
  choose(1);
  EXPECT_EQ(centredText(), "第二页");
}

TEST_F(RuleDescriptionTest, TheStandinActivitysRulePages) {
  auto activity = standinActivity();
  ASSERT_TRUE(activity && activity->ext() && activity->ext()->rules());
  screen = RuleDescription::viewController();
  screen->setRules(activity->ext()->rules());
  show(screen);
  EXPECT_EQ(titles(), (std::vector<std::string>{"活动规则", "领奖须知"}));
  EXPECT_EQ(centredText(), *activity->ext()->rules()->tab1Msg());
  writeSnapshot(screen->view(), "live-rules-tab1.png");
  choose(1);
  EXPECT_EQ(centredText(), *activity->ext()->rules()->tab2Msg());
  writeSnapshot(screen->view(), "live-rules-tab2.png");
}

TEST_F(RuleDescriptionTest, TheRulesRequestAndReader) {
  // Built as the service names it, though no screen sends it: the order group, nothing else.
  server->journal().clear();
  auto model = std::make_shared<RuleModel>();
  bool called = false;
  model->requestData([&](const std::any&) { called = true; }, [&](const auto&) { called = true; });
  waitForReplies();
  const auto sent = server->journal().entries();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].ac, "order");
  EXPECT_EQ(sent[0].f, "");
  EXPECT_FALSE(called) << "its blocks are not used";

  const auto pages = RuleModel::upDateDataWith({{"tab1", "怎么拍"}, {"tab1Msg", "出价一次"}, {"tab2", "抢拍券"}});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]->tab + "/" + pages[0]->tabMsg, "怎么拍/出价一次");
  EXPECT_EQ(pages[1]->tab + "/" + pages[1]->tabMsg, "抢拍券/");
}

}  // namespace rule_description
