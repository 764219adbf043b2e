/*
 * Colours the view after the base class has loaded it.
 */
#include "src/shell/TWViewController.hpp"

void TWViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::orange());
}
