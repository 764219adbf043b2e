#include "src/shell/ZEVO_AppDelegate.hpp"

#include "platform/ui/Screen.hpp"
#include "platform/ui/ViewController.hpp"

bool ZEVO_AppDelegate::didFinishLaunching(ui::Application&, const ui::LaunchOptions&) {
  window_ = ui::make<ui::Window>(ui::Screen::bounds());
  auto root = ui::make<ui::ViewController>();
  root->view()->setBackgroundColor(ui::Color::white());
  window_->setRootViewController(root);
  window_->makeKeyAndVisible();
  return true;
}
