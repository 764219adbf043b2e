/*
 * Registers local screen, cell and view classes under string names, then has the registry and a
 * table view build objects from those names and checks their dynamic types. Registration runs
 * first, since the later lookups in the same test depend on it. A name of another kind, or one
 * asked for under another storyboard, must yield null rather than an object of the wrong type.
 */
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TableView.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

class OrdersScreen : public ui::ViewController {
 public:
  void viewDidLoad() override { setTitle("我的订单"); }
};

class AddressCell : public ui::TableViewCell {
 public:
  using TableViewCell::TableViewCell;
};

class LoginForm : public ui::View {
 public:
  void setUp() override { setFrame({0, 0, 320, 200}); }
};

using RegistryTest = zt::UiTest;

TEST_F(RegistryTest, NamesMakeScreensViewsAndCells) {
  ui::ClassRegistry::add<OrdersScreen>("OrdersScreen");
  ui::ClassRegistry::addToStoryboard<OrdersScreen>("MyOrder", "MyOrderContainterViewController");
  ui::ClassRegistry::add<AddressCell>("MyAddreeCell");
  ui::ClassRegistry::add<LoginForm>("ZVLoginView");

  auto screen = ui::ClassRegistry::makeStoryboardController("MyOrder", "MyOrderContainterViewController");
  ASSERT_TRUE(std::dynamic_pointer_cast<OrdersScreen>(screen));
  auto nav = ui::make<ui::NavigationController>(screen);
  window()->setRootViewController(nav);
  EXPECT_TRUE(zt::findText(nav->navigationBar(), "我的订单"));
  EXPECT_NE(ui::ClassRegistry::makeController("OrdersScreen"), screen);  // a new one each time

  auto form = ui::ClassRegistry::makeView("ZVLoginView");
  ASSERT_TRUE(std::dynamic_pointer_cast<LoginForm>(form));
  // The height of 200 comes from LoginForm::setUp, so makeView has to run it.
  EXPECT_EQ(form->frame().height(), 200);  // made as ui::make makes it

  // A table makes its cells from a registered name.
  auto table = ui::make<ui::TableView>(ui::Rect{0, 0, 320, 400});
  // The first name picks the registered class and the second becomes the reuse identifier. They
  // differ by a letter, so each must stay in its own place.
  table->registerClassNamed("MyAddreeCell", "MyAddressCell");
  auto cell = table->dequeueReusableCellWithIdentifier("MyAddressCell");
  ASSERT_TRUE(std::dynamic_pointer_cast<AddressCell>(cell));
  EXPECT_EQ(cell->reuseIdentifier(), "MyAddressCell");

  // Unknown names, or a name of another kind, make nothing.
  EXPECT_FALSE(ui::ClassRegistry::makeController("NoSuchScreen"));
  // The controller name is registered, but under MyOrder; the storyboard name must match too.
  EXPECT_FALSE(ui::ClassRegistry::makeStoryboardController("userCenter", "MyOrderContainterViewController"));
  EXPECT_FALSE(ui::ClassRegistry::makeCell("ZVLoginView"));
  EXPECT_FALSE(ui::ClassRegistry::contains("NoSuchScreen"));
  table->registerClassNamed("NoSuchCell", "other");
  EXPECT_FALSE(table->dequeueReusableCellWithIdentifier("other"));
}

}  // namespace
