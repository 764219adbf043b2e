#include "src/live/LiveScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/live/JingCaiChildViewController.hpp"

void registerLiveScreens() {
  ui::ClassRegistry::add<JingCaiChildViewController>(JingCaiChildViewController::kClassName);
  ui::ClassRegistry::addToStoryboard<JingCaiChildViewController>(JingCaiChildViewController::kStoryboard,
                                                                 JingCaiChildViewController::kClassName);
}
