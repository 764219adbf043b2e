// Requests that never got a reply: the failed blocks, the text HUD and the one network alert.
#include <gtest/gtest.h>

#include "platform/ui/AlertView.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "tests/src/datacenter/FunnelFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dct {
namespace {

// Adds to the funnel fixture a way to make requests fail in transport and a count of the alerts
// this leads to.
class TransportFailureTest : public FunnelFixture {
 protected:
  // The next `times` calls of the reply kinds are cut before their first byte.
  void cutNext(int times) { server->faults().add({.ac = "replies", .times = times, .closeAfterBytes = 0}); }
  // Counts the alert on screen if its title is the network one, plus whatever is queued, whichever
  // title that has. A result of 1 after a failure thus means one shown and none waiting.
  static std::size_t networkAlerts() {
    auto alert = ui::AlertView::visibleAlert();
    return (alert && alert->title() == "网络错误" ? 1 : 0) + ui::AlertView::queuedCount();
  }
};

TEST_F(TransportFailureTest, TwoFailuresShowOneAlertTwoFailedBlocksAndAShortHud) {
  cutNext(2);
  Outcome a, b;
  send({{"f", "x"}, {"kind", "ok"}}, a);
  send({{"f", "y"}, {"kind", "ok"}}, b);
  // Waits on the sum, because either request may fail first.
  ASSERT_TRUE(runUntil([&] { return a.failed + b.failed == 2; }));
  settle();

  EXPECT_EQ(a.finished + b.finished, 0);
  ASSERT_TRUE(a.error && b.error);
  EXPECT_NE(a.error->domain, "cn.wopral.error.domain") << "a transport error keeps its own domain";

  auto alert = ui::AlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "网络错误");
  EXPECT_EQ(alert->message(), "请先设置网络");
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAt(0), "确定");
  EXPECT_EQ(ui::AlertView::queuedCount(), 0u) << "the second failure adds no alert";
  EXPECT_EQ(dc().alertView(), alert);

  auto huds = windowHuds();
  ASSERT_EQ(huds.size(), 1u) << "the second failure's HUD replaced the first";
  EXPECT_EQ(huds[0]->mode(), ui::ProgressHUD::Mode::Text);
  EXPECT_EQ(huds[0]->labelText(), b.error->localizedDescription);
  EXPECT_FALSE(huds[0]->labelText().empty());
  // The two steps enclose the limit: at 0.99 s the HUD must still be there, at 1.01 s it must be
  // gone.
  advance(0.99);
  EXPECT_EQ(windowHuds().size(), 1u);
  advance(0.02);
  EXPECT_TRUE(windowHuds().empty()) << "the failure HUD goes after 1.0 s";

  // Once the alert is gone, the next failure may raise it again.
  ASSERT_TRUE(zt::tapAlertButton("确定"));
  settle();
  // The first alert has to be off the screen here, or the single alert counted below could be the
  // old one.
  EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr);
  cutNext(1);
  Outcome c;
  send({{"f", "z"}, {"kind", "ok"}}, c);
  ASSERT_TRUE(runUntil([&] { return c.failed == 1; }));
  settle();
  EXPECT_EQ(networkAlerts(), 1u);
}

TEST_F(TransportFailureTest, AnAlertWaitingBehindAnotherIsNotQueuedTwice) {
  // Another alert takes the screen, so the network alert has to wait in the queue, where looking
  // at the visible alert alone would miss it.
  ui::AlertView::make("其他", "", "好")->show();
  cutNext(2);
  Outcome a, b;
  send({{"f", "x"}, {"kind", "ok"}}, a);
  send({{"f", "y"}, {"kind", "ok"}}, b);
  ASSERT_TRUE(runUntil([&] { return a.failed + b.failed == 2; }));
  settle();
  // The one in the queue comes from the first failure; the second must recognise it although it is
  // not on screen yet.
  EXPECT_EQ(ui::AlertView::queuedCount(), 1u);

  advance(1.0);  // the failure HUD, in front of the alert, goes
  ASSERT_TRUE(zt::tapAlertButton("好"));
  settle();
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "网络错误");
  EXPECT_EQ(ui::AlertView::queuedCount(), 0u);
}

TEST_F(TransportFailureTest, WithoutAFailedBlockNothingShows) {
  // One at a time fixes the order: the second request is not sent before the first was judged, so
  // its answer shows that any reaction to the cut one has had its chance.
  ZEVO_DataManager::sharedDataManager().setLaodRequestOneByOne(true);
  ZEVOAlertView::showZVHudWithBody("加载中");
  auto waiting = windowHuds();
  cutNext(1);
  int finished = 0;
  // The null failed block is the point here: the alert and the failure HUD come only with a block
  // to call.
  dc().requestDataWithParams(
      {{"f", "x"}, {"kind", "ok"}}, url("replies"), "GET", [&](const fnd::Json&) { ++finished; }, nullptr);
  // A later request in the one-at-a-time queue answers after the cut one was judged.
  Outcome after;
  send({{"f", "y"}, {"kind", "ok"}}, after);
  ASSERT_TRUE(runUntil([&] { return after.answered(); }));
  settle();

  EXPECT_EQ(finished, 0);
  // Both requests reached the service, so the first really was cut there and not held back.
  EXPECT_EQ(server->journal().entries().size(), 2u);
  EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr);
  EXPECT_EQ(ui::AlertView::queuedCount(), 0u);
  // Compares pointers, so a new HUD with the same text would not pass for the waiting one.
  EXPECT_EQ(windowHuds(), waiting) << "the waiting HUD stays and no failure HUD came";
}

}  // namespace
}  // namespace dct
