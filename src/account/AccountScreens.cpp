/*
 * Fills the class registry with the account's screens, its log-in layout and its table cells, so
 * that they can be made from a name instead of a type. Each entry pairs a type with a constant the
 * type itself declares, which keeps the name and the class together. The function holds no state
 * of its own; what it leaves behind is the registry's content. Its last step depends on what is
 * registered by then, since it fills two names just where they are still free.
 */
#include "src/account/AccountScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/account/AccountLandViewController.hpp"
#include "src/account/AccountMyAccountViewController.hpp"
#include "src/account/BangDingViewController.hpp"
#include "src/account/GengHuanViewController.hpp"
#include "src/account/HuDongTableViewCell.hpp"
#include "src/account/HuDongTableViewCell2.hpp"
#include "src/account/HuDongViewController.hpp"
#include "src/account/LingJiangTableViewCell.hpp"
#include "src/account/LingJiangTableViewController.hpp"
#include "src/account/LingQuScuessViewController.hpp"
#include "src/account/PeiSongTableViewCell.hpp"
#include "src/account/ZhaoHuiMiMaViewController.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/account/FindPasswordViewController.hpp"
#include "src/account/InitialPasswordViewController.hpp"
#include "src/account/LoginView.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/account/OneKeyUserRegisterViewController.hpp"
#include "src/account/UserRegisterViewController.hpp"
#include "src/account/ZEVOUserCenterViewController.hpp"

void registerAccountScreens() {
  ui::ClassRegistry::add<LoginViewController>(LoginViewController::kClassName);
  ui::ClassRegistry::add<LoginView>(LoginView::kLayoutName);
  // This screen is filed under a storyboard as well as a class name, so it takes both constants,
  // unlike the entries around it.
  ui::ClassRegistry::addToStoryboard<ZEVOUserCenterViewController>(ZEVOUserCenterViewController::kStoryboard,
                                                                   ZEVOUserCenterViewController::kClassName);
  ui::ClassRegistry::add<UserRegisterViewController>(UserRegisterViewController::kClassName);
  ui::ClassRegistry::add<FindPasswordViewController>(FindPasswordViewController::kClassName);
  ui::ClassRegistry::add<OneKeyUserRegisterViewController>(OneKeyUserRegisterViewController::kClassName);
  ui::ClassRegistry::add<InitialPasswordViewController>(InitialPasswordViewController::kClassName);
  // The interaction records (router tag 9) with their cells, and the prize claim.
  ui::ClassRegistry::add<HuDongViewController>(HuDongViewController::kClassName);
  // The cells go into the same registry as the screens, each under its own class name; a cell
  // class added later needs its line here too if it is to be found by name.
  ui::ClassRegistry::add<HuDongTableViewCell>(HuDongTableViewCell::kClassName);
  ui::ClassRegistry::add<HuDongTableViewCell2>(HuDongTableViewCell2::kClassName);
  ui::ClassRegistry::add<LingJiangTableViewController>(LingJiangTableViewController::kClassName);
  ui::ClassRegistry::add<LingJiangTableViewCell>(LingJiangTableViewCell::kClassName);
  ui::ClassRegistry::add<PeiSongTableViewCell>(PeiSongTableViewCell::kClassName);
  ui::ClassRegistry::add<LingQuScuessViewController>(LingQuScuessViewController::kClassName);
  // The wallet forms; the recharge and bill screens they open stand as placeholders until the
  // shop's own are registered.
  ui::ClassRegistry::add<AccountMyAccountViewController>(AccountMyAccountViewController::kClassName);
  ui::ClassRegistry::add<AccountLandViewController>(AccountLandViewController::kClassName);
  ui::ClassRegistry::add<BangDingViewController>(BangDingViewController::kClassName);
  ui::ClassRegistry::add<GengHuanViewController>(GengHuanViewController::kClassName);
  ui::ClassRegistry::add<ZhaoHuiMiMaViewController>(ZhaoHuiMiMaViewController::kClassName);
  for (const char* name : {"AccountRerchergeViewController", "MyBillViewController"})
    if (!ui::ClassRegistry::contains(name))
      ui::ClassRegistry::registerController(name, [name] { return ui::make<AirPortPlaceholderScreen>(name); });
}
