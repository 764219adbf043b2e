#include "src/account/AccountScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/account/FindPasswordViewController.hpp"
#include "src/account/InitialPasswordViewController.hpp"
#include "src/account/LoginView.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/account/OneKeyUserRegisterViewController.hpp"
#include "src/account/PeronCenterViewController.hpp"
#include "src/account/UserInfoCell.hpp"
#include "src/account/UserInfoViewController.hpp"
#include "src/account/UserRegisterViewController.hpp"
#include "src/account/ZEVOUserCenterViewController.hpp"

void registerAccountScreens() {
  ui::ClassRegistry::add<LoginViewController>(LoginViewController::kClassName);
  ui::ClassRegistry::add<LoginView>(LoginView::kLayoutName);
  ui::ClassRegistry::addToStoryboard<ZEVOUserCenterViewController>(ZEVOUserCenterViewController::kStoryboard,
                                                                   ZEVOUserCenterViewController::kClassName);
  ui::ClassRegistry::add<UserRegisterViewController>(UserRegisterViewController::kClassName);
  ui::ClassRegistry::add<FindPasswordViewController>(FindPasswordViewController::kClassName);
  ui::ClassRegistry::add<OneKeyUserRegisterViewController>(OneKeyUserRegisterViewController::kClassName);
  ui::ClassRegistry::add<InitialPasswordViewController>(InitialPasswordViewController::kClassName);
  ui::ClassRegistry::add<UserInfoViewController>(UserInfoViewController::kClassName);
  ui::ClassRegistry::add<UserInfoCell>(UserInfoCell::kLayoutName);
  ui::ClassRegistry::add<PeronCenterViewController>(PeronCenterViewController::kClassName);
}
