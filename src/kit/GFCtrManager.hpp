#pragma once

#include <memory>
#include <string>

#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ViewController.hpp"

// Makes development screens by their class names. There is one: every allocation and every
// copy give the shared instance.
class GFCtrManager {
 public:
  static constexpr const char* kDescription = "视图控制器管理";

  static std::shared_ptr<GFCtrManager> sharedInstence();
  static std::shared_ptr<GFCtrManager> alloc() { return sharedInstence(); }
  std::shared_ptr<GFCtrManager> copy() const { return sharedInstence(); }
  std::string description() const { return kDescription; }

  // A new navigation stack with a new test screen as its root.
  std::shared_ptr<ui::NavigationController> TestController() const;
  // A new paged main navigator, without pages.
  ui::ViewControllerRef MainNaviController() const;
  // 0: TestController(); any other value: none.
  ui::ViewControllerRef requestViewContorllerByObject(int object) const;

  std::weak_ptr<ui::ViewController> activityCtr;  // nothing sets it

 private:
  GFCtrManager();
};

// Registers the screens the factory makes by name (the test screen and the paged main
// navigator), each unless the name is taken; the factory does so when it is first made.
void registerScaffoldingScreens();
