/*
 * Makes screens through a registry keyed by class name. The constructor registers the names, so
 * they are in place before any factory method can run on the instance.
 */
#include "src/kit/GFCtrManager.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/kit/MainNaviViewController.hpp"
#include "src/kit/ZEVO_test_ViewController.hpp"

namespace {
constexpr const char* kMainNavigator = "MainNaviViewController";
}  // namespace

void registerScaffoldingScreens() {
  // The check keeps an earlier registration under the same name and lets this function run
  // repeatedly.
  if (!ui::ClassRegistry::contains(ZEVO_test_ViewController::kClassName))
    ui::ClassRegistry::add<ZEVO_test_ViewController>(ZEVO_test_ViewController::kClassName);
  if (!ui::ClassRegistry::contains(kMainNavigator))
    ui::ClassRegistry::add<MainNaviViewController>(kMainNavigator);
}

GFCtrManager::GFCtrManager() {
  registerScaffoldingScreens();
}

std::shared_ptr<GFCtrManager> GFCtrManager::sharedInstence() {
  // Initialised once, on the first call, even with several threads. The constructor is private, so
  // make_shared could not reach it.
  static const std::shared_ptr<GFCtrManager> instance(new GFCtrManager());
  return instance;
}

std::shared_ptr<ui::NavigationController> GFCtrManager::TestController() const {
  auto root = ui::ClassRegistry::makeController(ZEVO_test_ViewController::kClassName);
  // Without a root the caller gets null, not an empty navigation stack.
  if (!root) return nullptr;
  return ui::make<ui::NavigationController>(root);
}

ui::ViewControllerRef GFCtrManager::MainNaviController() const {
  return ui::ClassRegistry::makeController(kMainNavigator);
}

ui::ViewControllerRef GFCtrManager::requestViewContorllerByObject(int object) const {
  if (object == 0) return TestController();
  return nullptr;
}
