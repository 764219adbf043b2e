/*
 * Drives a collection view with simulated drags and checks when its load-more and pull-down
 * controls report to the refresh delegate. The fixture wires an item-less data source, a counting
 * delegate and both controls to one view, so each test starts from zero counts. A drag goes
 * through the view to a control and ends as a delegate call, which the counters record. The tests
 * also follow the bottom inset that the load-more control adds while more pages exist.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/CollectionViewCell.hpp"
#include "platform/ui/CollectionViewFlowLayout.hpp"
#include "src/kit/BPCollectionView.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/ScrollDriver.hpp"

namespace {

class Empty : public ui::CollectionViewDataSource {
 public:
  int numberOfItemsInSection(ui::CollectionView&, int) override { return 0; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView&,
                                                                 const ui::IndexPath&) override {
    // Zero items means there is no index path to ask a cell for, so null is enough here.
    return nullptr;
  }
};

class Counter : public BPRefreshDelegate {
 public:
  // Tests compare running totals, so a doubled callback fails them just as a missing one does.
  int refreshes = 0, loads = 0;
  void collectionViewDidRefresh(BPCollectionView&, ui::Control&) override { ++refreshes; }
  void collectionViewDidLoadingMore(BPCollectionView&, ui::Control&) override { ++loads; }
};

// An empty 320 × 400 collection (its visible bottom is past the content's end from the start)
// with both controls.
class LoadMoreTest : public kt::KitTest {
 protected:
  void SetUp() override {
    kt::KitTest::SetUp();
    view = ui::make<BPCollectionView>(ui::Rect{0, 0, 320, 400},
                                      std::make_shared<ui::CollectionViewFlowLayout>());
    // Empty content is shorter than the view, so without this a vertical drag would not scroll it.
    view->alwaysBounceVertical = true;
    view->setDataSource(source);
    view->setRefreshDelegate(counter);
    more = ui::make<BPLoadingMoreControl>();
    view->setLoadingMoreControl(more);
    view->setRefreshControl(ui::make<ui::RefreshControl>());
    window()->addSubview(view);
    view->layoutIfNeeded();
    settle();
  }
  // The finger rises 100 pt, which pushes the offset past the end of the empty content.
  void dragUp() { zt::dragAndRelease(view, {160, 300}, {160, 200}); }

  // The fixture holds both objects, so they last the whole test whatever the view keeps.
  std::shared_ptr<Empty> source = std::make_shared<Empty>();
  std::shared_ptr<Counter> counter = std::make_shared<Counter>();
  std::shared_ptr<BPCollectionView> view;
  std::shared_ptr<BPLoadingMoreControl> more;
};

TEST_F(LoadMoreTest, FiresOnlyWhileTheUserScrollsAndMorePagesExist) {
  ASSERT_EQ(more->scrollView(), view);
  dragUp();
  EXPECT_EQ(counter->loads, 0);  // no more pages
  EXPECT_TRUE(more->isHidden());

  more->setHasMore(true);
  view->setContentOffset({0, 120});  // moved by code
  EXPECT_EQ(counter->loads, 0);
  // Back to the top, so that the next drag starts from rest.
  view->setContentOffset({0, 0});

  dragUp();
  EXPECT_EQ(counter->loads, 1);
  EXPECT_TRUE(more->isRefreshing());
  EXPECT_FALSE(more->isHidden());
  EXPECT_EQ(more->frame(), (ui::Rect{0, view->contentSize().height, 320, 44}));
  dragUp();  // still loading
  EXPECT_EQ(counter->loads, 1);

  // Ending a load hides the control and rearms it: hasMore is still true, so the next drag counts
  // as load 2.
  more->endRefreshing();
  EXPECT_TRUE(more->isHidden());
  dragUp();
  EXPECT_EQ(counter->loads, 2);
  more->endRefreshing();
  more->setHasMore(false);
  dragUp();
  EXPECT_EQ(counter->loads, 2);
}

TEST_F(LoadMoreTest, KeepsRoomBelowTheContentAboveTheOwnersInset) {
  EXPECT_EQ(view->contentInset().bottom, 0);
  more->setHasMore(true);
  EXPECT_EQ(view->contentInset().bottom, 44);
  // The owner's own inset becomes the base the extra room is added to.
  view->setContentInset({10, 0, 20, 0});
  view->setNeedsLayout();
  view->layoutIfNeeded();
  more->setNeedsLayout();
  more->layoutIfNeeded();
  // Bottom is the owner's 20 plus the control's 44, and the top stays 10.
  EXPECT_EQ(view->contentInset(), (ui::EdgeInsets{10, 0, 64, 0}));
  EXPECT_EQ(more->originContentInset(), (ui::EdgeInsets{10, 0, 20, 0}));
  // Re-added above the cells on every layout pass without losing that base.
  view->setNeedsLayout();
  view->layoutIfNeeded();
  EXPECT_EQ(more->originContentInset(), (ui::EdgeInsets{10, 0, 20, 0}));
  EXPECT_EQ(view->subviews().back(), more);

  more->setHasMore(false);
  // Dropping the extra 44 returns 64 to the owner's 20, not to the initial 0.
  EXPECT_EQ(view->contentInset(), (ui::EdgeInsets{10, 0, 20, 0}));
}

TEST_F(LoadMoreTest, ThePullDownReachesTheRefreshDelegate) {
  zt::Finger finger(view, {160, 100});
  finger.moveTo({160, 300}, 10, 0.3);
  finger.lift();
  EXPECT_EQ(counter->refreshes, 1);

  // Removing a control takes it out of the view.
  auto old = view->refreshControl();
  // `old` still holds the control, so its superview can be read after the view let go of it.
  view->setRefreshControl(nullptr);
  EXPECT_EQ(old->superview(), nullptr);
}

}  // namespace
