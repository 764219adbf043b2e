/*
 * Puts the order screens into a window and drives them by router tag, scrolling and taps. Set-up
 * builds the root and its navigation stack, openOrders keeps the container it pushed, and page and
 * payNow work from that container, so the orders have to be opened first. Waiting means moving the
 * clock on or running until idle, and tear-down undoes the set-up in reverse.
 */
#include "tests/src/commerce/OrderScreenFixture.hpp"

#include <cstdlib>
#include <filesystem>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/commerce/CommerceScreens.hpp"
#include "src/commerce/OrderTableViewCells.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace shopt {

void OrderScreenFixture::SetUp() {
  // The base goes first because the next line already reads the server's address.
  ShopFixture::SetUp();
  fnd::UserDefaults::standard().setString("ZEVO4G_img", server->baseUrl() + "/");
  registerCommerceScreens();
  VCAirPort::install();
  root = ui::make<ZEVO_BaseViewController>();
  root->setTitle("我的");
  stack = ui::make<rotateNaviViewController>(root);
  window()->setRootViewController(stack);
  settle();
}

void OrderScreenFixture::TearDown() {
  // The window lets go of the stack before the references are dropped, and settling runs while the
  // base fixture still stands.
  window()->setRootViewController(nullptr);
  container.reset();
  stack.reset();
  root.reset();
  settle();
  ShopFixture::TearDown();
}

std::shared_ptr<MyOrderContainterViewController> OrderScreenFixture::openOrders() {
  auto router = VCAirPort::make();
  router->setPasVC(root);
  container = std::dynamic_pointer_cast<MyOrderContainterViewController>(router->pushVCWithTag(5));
  EXPECT_TRUE(container) << "tag 5 opens the order container";
  EXPECT_TRUE(finishTransitions());
  waitUntilIdle();
  return container;
}

std::shared_ptr<AllOrderViewController> OrderScreenFixture::page() const {
  // Asks the container anew on each call, so it follows a change of tab; null before an opening.
  return container ? container->currentVc() : nullptr;
}

std::shared_ptr<NewZhiFuTableViewController> OrderScreenFixture::payNow() {
  auto table = page()->myTableView();
  table->scrollToRowAtIndexPath({1, 3}, ui::TableViewScrollPosition::Middle, false);
  settle();
  // A one-line order has the rows state, line, total and action, so row 3 holds the buttons.
  auto action = std::dynamic_pointer_cast<OrderTableViewCell5>(table->cellForRowAtIndexPath({1, 3}));
  EXPECT_TRUE(action);
  if (!action) return nullptr;
  EXPECT_TRUE(zt::tap(action->daizhifuButton));
  EXPECT_TRUE(finishTransitions());
  return std::dynamic_pointer_cast<NewZhiFuTableViewController>(stack->topViewController());
}

std::string OrderScreenFixture::shownText(const ui::ViewRef& in) const {
  std::string out;
  for (const auto& v : zt::findAll(in, [](const ui::View& v) {
         return (dynamic_cast<const ui::Label*>(&v) || dynamic_cast<const ui::Button*>(&v)) && zt::isShown(v);
       })) {
    // A button's own title label is skipped, so its text is not listed twice.
    if (dynamic_cast<ui::Label*>(v.get()) && dynamic_cast<ui::Button*>(v->superview().get())) continue;
    const std::string text = zt::textOf(*v);
    if (!text.empty()) out += text + "|";
  }
  return out;
}

bool OrderScreenFixture::appeared(const ui::ViewControllerRef& screen) {
  return runUntil([&] {
    if (screen->appearance() == ui::Appearance::Appeared) return true;
    // Each failed check moves the clock by 0.05, so the transition progresses while the loop
    // waits.
    advance(0.05);
    return false;
  });
}

bool OrderScreenFixture::dismissed(const ui::ViewControllerRef& presenter) {
  return runUntil([&] {
    if (!presenter->presentedViewController()) return true;
    advance(0.05);
    return false;
  });
}

void OrderScreenFixture::snapshot(const std::string& name) {
  namespace fs = std::filesystem;
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-order-snapshots");
  fs::create_directories(folder);
  EXPECT_TRUE(runUntil(
      [&] {
        for (const auto& v : zt::findAllOf<ui::ImageView>(window())) {
          if (v->imageURL().empty() || !zt::isShown(*v)) continue;
          // A picture still missing or still the placeholder keeps the wait going; hidden views
          // and views without a URL don't hold it up.
          if (!v->image() || v->image() == ui::Image::named(OrderTableViewCell2::kPlaceholder)) return false;
        }
        return true;
      },
      10));
  settle();
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / name));
}

}  // namespace shopt
