#include "src/home/HomeScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/home/MasterMovieKVCell.hpp"
#include "src/home/MasterViewController.hpp"
#include "src/shell/AirPortScreens.hpp"

void registerHomeScreens() {
  ui::ClassRegistry::add<MasterViewController>("MasterViewController");
  registerHomeCarouselCells();
  // The help centre the home screen opens on "LianXi", until its own screen is registered.
  if (!ui::ClassRegistry::contains(MasterViewController::kHelpScreenClass))
    ui::ClassRegistry::registerController(MasterViewController::kHelpScreenClass, [] {
      return ui::make<AirPortPlaceholderScreen>(MasterViewController::kHelpScreenClass);
    });
}
