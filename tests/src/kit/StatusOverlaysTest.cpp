/*
 * Drives three status overlays and tag strips through their public calls and checks the layout,
 * timers and animations that result. Tag taps travel from a label to the delegate passed to the
 * search view, which records the words. The loading overlay and the message bar are shared
 * instances, so each test brings them to a known state before relying on it. Time moves only where
 * a test calls advance or finishAnimations, which keeps page steps and delayed hides exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.hpp"
#include "src/kit/MessageStatusBar.hpp"
#include "src/kit/SearchView.hpp"
#include "src/kit/StatusBarLoading.hpp"
#include "src/kit/StatusBarOverlay.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

// Keeps taps in order instead of only the latest, so a repeated or extra callback makes the
// comparison fail.
class TagScreen : public ui::ViewController, public TagListViewDelegate {
 public:
  void selectedTag(const std::string& tag) override { tapped.push_back(tag); }
  std::vector<std::string> tapped;
};

using StatusOverlaysTest = kt::KitTest;

TEST_F(StatusOverlaysTest, TagsStandFourToARowAndReportTheTappedWord) {
  auto screen = std::make_shared<TagScreen>();
  auto search = ui::make<SearchView>(ui::Rect{0, 64, 320, 50}, screen);
  window()->addSubview(search);
  // Tag i lands at x = 100 * (i % 4), y = 40 * (i / 4): the sixth word, i = 5, stands at (100,
  // 40).
  search->setTags({"热播", "电影", "综艺", "动漫", "纪录片", "少儿", "体育"});

  auto labels = zt::findAllOf<ui::Label>(search->dtag()->view());
  // Stops the test on a wrong count, since the loop below indexes the seven origins by label.
  ASSERT_EQ(labels.size(), 7u);
  const std::vector<ui::Point> origins{{0, 0}, {100, 0}, {200, 0}, {300, 0}, {0, 40}, {100, 40}, {200, 40}};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i]->frame(), (ui::Rect{origins[i], {100, 20}})) << i;
    EXPECT_DOUBLE_EQ(labels[i]->layer().cornerRadius, 10);
    EXPECT_EQ(labels[i]->font(), ui::Font::system(16));
    EXPECT_EQ(labels[i]->backgroundColor(), ui::Color::clear());  // the search view's choice
  }
  // Two rows in a 50 pt box: the content reaches the second row's bottom.
  EXPECT_EQ(search->dtag()->view()->contentSize(), (ui::Size{320, 60}));
  EXPECT_EQ(search->dtag()->fittedSize(), ui::Size{});

  ASSERT_TRUE(zt::tap(labels[1]));
  EXPECT_EQ(screen->tapped, (std::vector<std::string>{"电影"}));

  // Without a colour of their own, tags take the light grey; a new set replaces the old.
  auto plain = ui::make<TagsView>(ui::Rect{0, 0, 320, 200});
  plain->setTags({"新闻"});
  ASSERT_EQ(plain->view()->subviews().size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(plain->view()->subviews()[0])->backgroundColor(),
            ui::Color::rgba(0.93, 0.93, 0.93, 1));
  EXPECT_EQ(plain->view()->contentSize(), ui::Size{});  // one row fits
}

TEST_F(StatusOverlaysTest, PageDotsRunRoundOnOneTimer) {
  auto loading = StatusBarLoading::sharedInstance();
  EXPECT_EQ(StatusBarLoading::alloc(), nullptr);  // there is only ever one
  EXPECT_EQ(loading->copy(), loading);
  EXPECT_EQ(loading->loadingStyle(), 1);
  ASSERT_TRUE(loading->customLoading());
  EXPECT_EQ(loading->customLoading()->numberOfDots(), 3u);
  EXPECT_EQ(loading->frame(), StatusBarOverlay::statusBarFrame());
  EXPECT_EQ(loading->windowLevel, StatusBarOverlay::kStatusBarLevel + 1);

  loading->setLoadingStyle(0);
  EXPECT_FALSE(loading->customLoading());
  ASSERT_TRUE(loading->pageControl());
  ASSERT_EQ(loading->pageControl()->numberOfPages(), 5);
  loading->show();
  // Holding the first timer keeps its address from being reused, so equal pointers really mean the
  // same timer.
  const auto timer = loading->timer();
  loading->show();
  EXPECT_EQ(loading->timer(), timer);  // a second show starts no second timer
  EXPECT_FALSE(loading->isHidden());
  std::vector<int> pages;
  for (int i = 0; i < 6; ++i) {
    advance(StatusBarLoading::kPageStep);
    pages.push_back(loading->pageControl()->currentPage());
  }
  // Starting from page 0, the fifth step wraps from 4 to 0 and the sixth reaches 1.
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 0, 1}));

  loading->hideAfterDelay(1.0);
  advance(1.0);
  EXPECT_TRUE(loading->isHidden());
  EXPECT_FALSE(loading->timer());
  loading->setLoadingStyle(1);
  loading->show();
  EXPECT_TRUE(loading->customLoading()->isAnimating());
  loading->hide();
  EXPECT_FALSE(loading->customLoading()->isAnimating());

  // Switching styles while shown hands the animation over: the page-dot timer stops with its
  // dots, and hiding afterwards leaves nothing running.
  loading->setLoadingStyle(0);
  loading->show();
  // A weak pointer, so the test itself does not keep the replaced timer alive.
  const std::weak_ptr<fnd::Timer> dots = loading->timer();
  // An empty pointer here would let the later expired check pass without proving anything.
  ASSERT_FALSE(dots.expired());
  loading->setLoadingStyle(1);
  EXPECT_FALSE(loading->timer());
  EXPECT_TRUE(dots.expired() || !dots.lock()->isValid());
  EXPECT_TRUE(loading->customLoading()->isAnimating());
  // The overlay is still shown, so returning to the dots must start a timer without another show.
  loading->setLoadingStyle(0);
  EXPECT_TRUE(loading->timer());
  loading->hide();
  EXPECT_FALSE(loading->timer());
  // Leaves the shared instance in the style this test expects at its start.
  loading->setLoadingStyle(1);
}

TEST_F(StatusOverlaysTest, AMessageShowsTheHiddenOverlayAndScrollsIn) {
  auto bar = MessageStatusBar::sharedInstance();
  // Hiding first and running out the animations means only updateMessage can account for the bar
  // appearing.
  bar->hide();
  finishAnimations();
  ASSERT_TRUE(bar->isHidden());
  bar->updateMessage("已切换到移动网络");
  EXPECT_FALSE(bar->isHidden());
  finishAnimations();
  EXPECT_DOUBLE_EQ(bar->alpha(), 1.0);
  EXPECT_EQ(bar->messageLbl()->text(), "已切换到移动网络");
  const auto* push = bar->messageLbl()->label()->layer().animationForKey("transition");
  ASSERT_TRUE(push);
  EXPECT_DOUBLE_EQ(push->duration, 0.75);
  bar->hideAfterDelay(2);
  // The delay is run out first, then the animations, before the hidden state is checked.
  advance(2);
  finishAnimations();
  EXPECT_TRUE(bar->isHidden());
}

}  // namespace
