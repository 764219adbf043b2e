/*
 * Ties the class names of the settings, about, help and feedback screens and of their table cells
 * to the C++ types that implement them. Each name is the type's own kClassName constant, so a
 * rename stays within that class. Nothing here creates a screen; the function only fills the
 * registry, and a new screen or cell that is looked up by name needs its own line here.
 */
#include "src/library/SettingsScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/library/AboutUsUIViewController.hpp"
#include "src/library/AboutUsViewController.hpp"
#include "src/library/AdviseViewController.hpp"
#include "src/library/HelpCenterTableCell.hpp"
#include "src/library/HelpCenterViewController.hpp"
#include "src/library/NewSystemSettingViewController.hpp"
#include "src/library/NewSytemBottomViewController.hpp"
#include "src/library/SystemSettingTableCell.hpp"
#include "src/library/SystemSettingViewController.hpp"
#include "src/library/SystemThreeGTableCell.hpp"

void registerSettingsScreens() {
  using ui::ClassRegistry;
  // This screen is entered twice, once as a storyboard scene and once by plain class name on the
  // next line, so that either kind of lookup finds the same type.
  ClassRegistry::addToStoryboard<NewSystemSettingViewController>(NewSystemSettingViewController::kStoryboard,
                                                                 NewSystemSettingViewController::kClassName);
  ClassRegistry::add<NewSystemSettingViewController>(NewSystemSettingViewController::kClassName);
  ClassRegistry::add<NewSytemBottomViewController>(NewSytemBottomViewController::kClassName);
  ClassRegistry::add<SystemSettingViewController>(SystemSettingViewController::kClassName);
  ClassRegistry::add<AboutUsUIViewController>(AboutUsUIViewController::kClassName);
  ClassRegistry::add<AboutUsViewController>(AboutUsViewController::kClassName);
  ClassRegistry::add<HelpCenterViewController>(HelpCenterViewController::kClassName);
  ClassRegistry::add<AdviseViewController>(AdviseViewController::kClassName);
  ClassRegistry::add<SystemSettingTableCell>(SystemSettingTableCell::kClassName);
  ClassRegistry::add<SystemThreeGTableCell>(SystemThreeGTableCell::kClassName);
  ClassRegistry::add<HelpCenterTableCell>(HelpCenterTableCell::kClassName);
}
