#include "src/commerce/CommerceScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/commerce/AllOrderViewController.hpp"
#include "src/commerce/MyOrderContainterViewController.hpp"
#include "src/commerce/NewZhiFuTableViewController.hpp"
#include "src/commerce/OrderInfoCells.hpp"
#include "src/commerce/OrderInfoViewController.hpp"
#include "src/commerce/OrderTableViewCells.hpp"
#include "src/commerce/WuLiuInfoViewController.hpp"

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
  registerOrderRowCells();
  registerOrderInfoCells();
}
