#include "src/home/HomeScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/home/AreaRowCells.hpp"
#include "src/home/MasterAreaViewController.hpp"
#include "src/home/MasterCategoryViewController.hpp"
#include "src/home/MasterMovieKVCell.hpp"
#include "src/home/MasterViewController.hpp"
#include "src/home/ZEVOLiveViewController.hpp"
#include "src/shell/AirPortScreens.hpp"

void registerHomeScreens() {
  ui::ClassRegistry::add<MasterViewController>("MasterViewController");
  registerHomeCarouselCells();
  // The area lists make their fixed rows by the names of the area code map.
  registerAreaRowCells();
  ui::ClassRegistry::add<MasterAreaViewController>(MasterCategoryViewController::kAreaScreenClass);
  ui::ClassRegistry::add<MasterCategoryViewController>("MasterCategoryViewController");
  // The live tab's root: the live category page.
  ui::ClassRegistry::add<ZEVOLiveViewController>("ZEVOLiveViewController");
  // The help centre the home screen opens on "LianXi", until its own screen is registered.
  if (!ui::ClassRegistry::contains(MasterViewController::kHelpScreenClass))
    ui::ClassRegistry::registerController(MasterViewController::kHelpScreenClass, [] {
      return ui::make<AirPortPlaceholderScreen>(MasterViewController::kHelpScreenClass);
    });
}
