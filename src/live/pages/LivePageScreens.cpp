/*
 * Enters the live page classes in the class registry so that they can be made by name.
 */
#include "src/live/pages/LivePageScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/live/pages/JIngCaiHuodongViewController.hpp"
#include "src/live/pages/JingCaiTableViewCell.hpp"
#include "src/live/pages/LivePlayDetailViewController.hpp"

void registerLivePageScreens() {
  using Highlights = JIngCaiHuodongViewController;
  ui::ClassRegistry::add<Highlights>(Highlights::kClassName);
  // JIngCaiHuodongViewController::jingcaiOrZhuantiVc asks for the screen by this same pair of
  // storyboard and class name.
  ui::ClassRegistry::addToStoryboard<Highlights>(Highlights::kStoryboard, Highlights::kClassName);
  ui::ClassRegistry::add<JingCaiTableViewCell>(JingCaiTableViewCell::kClassName);
  ui::ClassRegistry::add<LivePlayDetailViewController>(LivePlayDetailViewController::kClassName);
}
