#include "src/channel/TheaterMoreViewController.hpp"

void TheaterMoreViewController::viewDidLoad() {
  AirPortPlaceholderScreen::viewDidLoad();
  setTitle(titles.value_or(""));
}
