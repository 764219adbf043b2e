#include "src/account/AccountScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/account/LoginView.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/account/ZEVOUserCenterViewController.hpp"
#include "src/shell/AirPortScreens.hpp"

void registerAccountScreens() {
  ui::ClassRegistry::add<LoginViewController>(LoginViewController::kClassName);
  ui::ClassRegistry::add<LoginView>(LoginView::kLayoutName);
  ui::ClassRegistry::addToStoryboard<ZEVOUserCenterViewController>(ZEVOUserCenterViewController::kStoryboard,
                                                                   ZEVOUserCenterViewController::kClassName);
  for (const char* name :
       {LoginViewController::kRegisterScreenClass, LoginViewController::kFindPasswordScreenClass}) {
    if (!ui::ClassRegistry::contains(name))
      ui::ClassRegistry::registerController(name,
                                            [name] { return ui::make<AirPortPlaceholderScreen>(name); });
  }
}
