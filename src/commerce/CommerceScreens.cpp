/*
 * Fills the class registry with the commerce screens and table cells, so that code can make them
 * from a name without including their headers. The function is a plain run of calls: it keeps no
 * state of its own and reports no result. Screens that belong to a storyboard go in under a
 * storyboard and a class, while the other screens and the cells go in under a single name. The
 * order rows and the order information cells are added by two register functions of their own. It
 * has to run before the first lookup that relies on one of these names.
 */
#include "src/commerce/CommerceScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/commerce/AccountRerchergeViewController.hpp"
#include "src/commerce/AddPersonAddressCell.hpp"
#include "src/commerce/AllOrderViewController.hpp"
#include "src/commerce/DHPushViewController.hpp"
#include "src/commerce/DHTableViewCell.hpp"
#include "src/commerce/EditPersonInfoMationController.hpp"
#include "src/commerce/KaJiHuoViewController.hpp"
#include "src/commerce/MyAddAddressController.hpp"
#include "src/commerce/MyAddreeCell.hpp"
#include "src/commerce/MyAddressViewController.hpp"
#include "src/commerce/MyBillTableViewCell.hpp"
#include "src/commerce/MyBillViewController.hpp"
#include "src/commerce/MyOrderContainterViewController.hpp"
#include "src/commerce/MyOrderViewController.hpp"
#include "src/commerce/NewZhiFuTableViewController.hpp"
#include "src/commerce/OrderInfoCells.hpp"
#include "src/commerce/OrderInfoViewController.hpp"
#include "src/commerce/OrderTableViewCells.hpp"
#include "src/commerce/WuLiuInfoViewController.hpp"

// In each call the template argument and the constants come from the same class. When adding an
// entry, change them together: one class registered under the constant of another still compiles,
// and the name would then produce the wrong object.
void registerCommerceScreens() {
  using ui::ClassRegistry;
  ClassRegistry::addToStoryboard<MyOrderContainterViewController>(MyOrderContainterViewController::kStoryboard,
                                                                  MyOrderContainterViewController::kClassName);
  ClassRegistry::addToStoryboard<AllOrderViewController>(AllOrderViewController::kStoryboard,
                                                         AllOrderViewController::kClassName);
  ClassRegistry::addToStoryboard<OrderInfoViewController>(OrderInfoViewController::kStoryboard,
                                                          OrderInfoViewController::kClassName);
  ClassRegistry::addToStoryboard<WuLiuInfoViewController>(WuLiuInfoViewController::kStoryboard,
                                                          WuLiuInfoViewController::kClassName);
  ClassRegistry::addToStoryboard<NewZhiFuTableViewController>(NewZhiFuTableViewController::kStoryboard,
                                                              NewZhiFuTableViewController::kClassName);
  // No storyboard is passed here, unlike for the add-address screen below, so the class name alone
  // identifies the address list.
  ClassRegistry::add<MyAddressViewController>(MyAddressViewController::kClassName);
  ClassRegistry::add<DHPushViewController>(DHPushViewController::kClassName);
  // This cell goes in under its class name because the coupon wallet's table registers it through
  // the same constant, DHTableViewCell::kClassName.
  ClassRegistry::add<DHTableViewCell>(DHTableViewCell::kClassName);
  ClassRegistry::add<MyOrderViewController>(MyOrderViewController::kClassName);
  ClassRegistry::addToStoryboard<MyAddAddressController>(MyAddAddressController::kStoryboard,
                                                         MyAddAddressController::kClassName);
  ClassRegistry::addToStoryboard<EditPersonInfoMationController>(EditPersonInfoMationController::kStoryboard,
                                                                 EditPersonInfoMationController::kClassName);
  // The address cells use kLayoutName as their key, so a lookup has to use that constant too.
  ClassRegistry::add<MyAddreeCell>(MyAddreeCell::kLayoutName);
  ClassRegistry::add<AddPersonAddressCell>(AddPersonAddressCell::kLayoutName);
  // The wallet screens and card activation; the activation screen's layout file has its name.
  ClassRegistry::add<AccountRerchergeViewController>(AccountRerchergeViewController::kClassName);
  ClassRegistry::add<MyBillViewController>(MyBillViewController::kClassName);
  ClassRegistry::add<MyBillTableViewCell>(MyBillTableViewCell::kLayoutName);
  ClassRegistry::add<KaJiHuoViewController>(KaJiHuoViewController::kClassName);
  registerOrderRowCells();
  registerOrderInfoCells();
}
