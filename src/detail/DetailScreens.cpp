#include "src/detail/DetailScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/detail/DetailTabViews.hpp"
#include "src/detail/PlayDetailViewController.hpp"

void registerDetailScreens() {
  ui::ClassRegistry::add<PlayDetailViewController>(PlayDetailViewController::kClassName);
  registerDetailTabViews();
}
