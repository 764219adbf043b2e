/*
 * Builds a full-screen window with the mark on a coloured ground and ties its visibility to the
 * object's life.
 */
#include "app/LaunchScreen.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/ViewController.hpp"

LaunchScreen::LaunchScreen() {
  window_ = std::make_shared<ui::Window>(ui::Screen::bounds());
  auto root = std::make_shared<ui::ViewController>();
  root->view()->setBackgroundColor(kBackground);
  // The programme's mark in the middle, twice its bar size.
  auto mark = std::make_shared<ui::ImageView>(ui::Image::named("item_logo"));
  const ui::Rect bounds = window_->bounds();
  // Half of 88 is 44: on a screen 320 wide the mark spans 116 to 204.
  mark->setFrame({bounds.midX() - 44, bounds.midY() - 44, 88, 88});
  root->view()->addSubview(mark);
  window_->setRootViewController(root);
}

void LaunchScreen::show() {
  window_->makeKeyAndVisible();
}

void LaunchScreen::hide() {
  if (window_) window_->setHidden(true);
}

bool launchBehindLaunchScreen(ui::Application& app, const ui::LaunchOptions& options) {
  LaunchScreen launch;
  launch.show();
  // The launch runs to its end before the local object is destroyed, and that hides the window.
  return app.launch(options);
}
