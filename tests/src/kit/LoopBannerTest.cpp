#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/kit/LoopBannerView.hpp"
#include "src/kit/LoopBannerViewTuiJian.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

// Pages tagged 100 + their index; remembers what the banner reported.
class Pages : public LoopBannerViewDatasource,
              public LoopBannerViewDelegate,
              public LoopBannerViewDatasourceTuiJian,
              public LoopBannerViewDelegateTuiJian {
 public:
  long count = 3;
  std::optional<long> interval;
  std::vector<long> asked, clicked, shown;

  long numberOfPages() override { return count; }
  ui::ViewRef pageAtIndex(long index) override {
    asked.push_back(index);
    auto page = ui::make<ui::View>(ui::Rect{0, 0, 320, 158});
    page->setTag(100 + static_cast<int>(index));
    return page;
  }
  std::optional<std::string> titleAtIndex(long index) override { return "第" + std::to_string(index) + "页"; }
  std::optional<long> IntervalTime() override { return interval; }
  void didClickPage(LoopBannerView&, long index) override { clicked.push_back(index); }
  void didClickPage(LoopBannerViewTuiJian&, long index) override { clicked.push_back(index); }
  void CurrentPage(long index) override { shown.push_back(index); }
};

// The page in the middle of the ring, as shown.
template <typename Banner>
int shownPage(const Banner& banner) {
  const auto& views = banner.curViews();
  return views.size() == 3 ? views[1]->tag() - 100 : -1;
}

class LoopBannerTest : public kt::KitTest {
 protected:
  template <typename Banner>
  std::shared_ptr<Banner> make() {
    auto banner = ui::make<Banner>(ui::Rect{0, 0, 320, 158});
    banner->setDelegate(pages);
    banner->setDataource(pages);
    banner->setCurrentPage(0);
    window()->addSubview(banner);
    settle();
    return banner;
  }
  // Moves the clock to `seconds` after the start and answers the page shown then.
  template <typename Banner>
  int pageAt(const Banner& banner, double seconds) {
    advance(seconds - elapsed);
    elapsed = seconds;
    return shownPage(banner);
  }
  std::shared_ptr<Pages> pages = std::make_shared<Pages>();
  double elapsed = 0;
};

TEST_F(LoopBannerTest, AdvancesOnItsSchedule) {
  auto banner = make<LoopBannerView>();
  struct Step {
    double at;
    int page;
  };
  for (const auto& s : std::vector<Step>{
           {0, 0}, {0.95, 0}, {1.05, 1}, {4.95, 1}, {5.05, 2}, {8.95, 2}, {9.05, 0}, {13.05, 1}})
    EXPECT_EQ(pageAt(*banner, s.at), s.page) << s.at << " s";
  EXPECT_EQ(banner->titleLabel()->text(), "第1页");
}

TEST_F(LoopBannerTest, TheWhiteBannerAdvancesOnlyWhenAsked) {
  pages->interval = 5;
  auto banner = make<LoopBannerViewTuiJian>();
  struct Step {
    double at;
    int page;
  };
  for (const auto& s : std::vector<Step>{{0, 0}, {5.95, 0}, {6.05, 1}, {10.95, 1}, {11.05, 2}, {16.05, 0}})
    EXPECT_EQ(pageAt(*banner, s.at), s.page) << s.at << " s";
  EXPECT_EQ(pages->shown, (std::vector<long>{0, 1, 2, 0}));

  auto still = std::make_shared<Pages>();
  still->interval = 0;
  auto quiet = ui::make<LoopBannerViewTuiJian>(ui::Rect{0, 0, 320, 158});
  quiet->setDataource(still);
  advance(20);
  EXPECT_EQ(shownPage(*quiet), 0);
  EXPECT_EQ(quiet->selectTimer(), nullptr);
}

TEST_F(LoopBannerTest, ARingWrapsBothWaysAndResetsTheTicks) {
  auto banner = make<LoopBannerView>();
  auto& scroll = *banner->scrollView();
  banner->setCurrentPage(2);
  scroll.setContentOffset({640, 0});  // swiped on past the last page
  EXPECT_EQ(banner->currentPage(), 0);
  EXPECT_EQ(shownPage(*banner), 0);
  EXPECT_EQ(scroll.contentOffset().x, 320);
  scroll.setContentOffset({0, 0});  // and back before the first
  EXPECT_EQ(banner->currentPage(), 2);
  // The swipe reset the counter: the next advance comes 5 ticks later.
  EXPECT_EQ(pageAt(*banner, 4.95), 2);
  EXPECT_EQ(pageAt(*banner, 5.05), 0);
}

TEST_F(LoopBannerTest, TheIndicatorMarksTheCurrentPage) {
  pages->count = 4;
  auto banner = make<LoopBannerView>();
  banner->setCurrentPage(2);
  banner->reloadData();
  const auto segment = banner->indicatorSegment()->frame();
  EXPECT_EQ(segment.size.width, 80);
  EXPECT_EQ(segment.origin.x, 160);
  EXPECT_DOUBLE_EQ(banner->indicatorLine()->frame().origin.y, 320.0 * 23 / 48);

  // A reload (a pull-down of the host's list) keeps the segment on the page shown, also when
  // the page itself stays.
  pages->count = 5;
  banner->reloadData();
  EXPECT_EQ(banner->currentPage(), 2);
  EXPECT_EQ(banner->indicatorSegment()->frame(), (ui::Rect{128, 0, 64, 4.5}));
  advance(1.05);  // the first tick moves on to page 3
  ASSERT_EQ(shownPage(*banner), 3);
  banner->reloadData();
  EXPECT_EQ(shownPage(*banner), 3);
  EXPECT_EQ(banner->indicatorSegment()->frame().origin.x, 192);

  pages->count = 1;
  banner->reloadData();
  EXPECT_EQ(banner->indicatorSegment()->frame().size.width, 320);
  EXPECT_EQ(banner->scrollView()->contentSize(), banner->bounds().size);
}

TEST_F(LoopBannerTest, ATapReportsThePageShown) {
  auto banner = make<LoopBannerView>();
  advance(5.05);  // page 2
  ASSERT_EQ(shownPage(*banner), 2);
  ASSERT_TRUE(zt::tap(banner->curViews()[1]));
  EXPECT_EQ(pages->clicked, (std::vector<long>{2}));
  // Setting the page alone shows nothing new until the next rebuild.
  banner->setCurrentPage(0);
  EXPECT_EQ(shownPage(*banner), 2);
}

TEST_F(LoopBannerTest, AShrinkingListKeepsThePageInRange) {
  auto banner = make<LoopBannerView>();
  auto white = make<LoopBannerViewTuiJian>();
  banner->setCurrentPage(2);
  white->setCurrentPage(2);
  pages->count = 2;
  banner->reloadData();
  white->reloadData();
  EXPECT_EQ(banner->currentPage(), 1);
  EXPECT_EQ(white->currentPage(), 1);
  EXPECT_EQ(shownPage(*banner), 1);

  // No pages: nothing is shown, asked for or advanced.
  pages->count = 0;
  banner->reloadData();
  white->reloadData();
  EXPECT_TRUE(banner->curViews().empty());
  EXPECT_TRUE(banner->scrollView()->subviews().empty());
  EXPECT_TRUE(white->scrollView()->subviews().empty());
  EXPECT_EQ(banner->selectTimer(), nullptr);
  pages->asked.clear();
  advance(12);
  EXPECT_TRUE(pages->asked.empty());

  // Pages coming back start the ring and the timer again.
  pages->count = 3;
  banner->reloadData();
  EXPECT_EQ(shownPage(*banner), 0);
  EXPECT_NE(banner->selectTimer(), nullptr);
}

TEST_F(LoopBannerTest, OneWhitePageStaysStill) {
  pages->interval = 5;
  pages->count = 1;
  auto banner = make<LoopBannerViewTuiJian>();
  EXPECT_EQ(banner->selectTimer(), nullptr);
  advance(12);
  EXPECT_EQ(shownPage(*banner), 0);
  banner->bottomViewHide(true);
  banner->bottomTextHide(true);
  EXPECT_TRUE(banner->bottomImageBg()->isHidden());
  EXPECT_TRUE(banner->titleLabel()->isHidden());
}

// A strip that showed one page (or none) and then gets several must scroll again, as the full
// banner does.
TEST_F(LoopBannerTest, AWhiteBannerThatGainsPagesScrollsAgain) {
  pages->count = 1;
  auto banner = make<LoopBannerViewTuiJian>();
  EXPECT_EQ(banner->scrollView()->contentSize(), banner->bounds().size);
  pages->count = 3;
  banner->reloadData();
  EXPECT_EQ(banner->scrollView()->contentSize(), (ui::Size{3 * 320, 158 - 4.5}));
  zt::Finger finger(banner->scrollView(), {200, 80});
  finger.moveTo({20, 80}, 10, 0.3);
  finger.lift();
  finishAnimations();
  EXPECT_EQ(shownPage(*banner), 1);
}

}  // namespace
