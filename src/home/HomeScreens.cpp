#include "src/home/HomeScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/home/AreaKVView.hpp"
#include "src/home/AreaRowCells.hpp"
#include "src/home/AreaViewController.hpp"
#include "src/home/MasterAreaViewController.hpp"
#include "src/home/MasterCategoryViewController.hpp"
#include "src/home/MasterHelpViewController.hpp"
#include "src/home/MasterMovieKVCell.hpp"
#include "src/home/MasterViewController.hpp"
#include "src/home/ZEVOLiveViewController.hpp"
#include "src/home/ZEVONewViewController.hpp"
#include "src/home/ZhuanTiViewController.hpp"
#include "src/shell/AirPortScreens.hpp"

void registerHomeScreens() {
  ui::ClassRegistry::add<MasterViewController>("MasterViewController");
  registerHomeCarouselCells();
  // The area lists make their fixed rows by the names of the area code map.
  registerAreaRowCells();
  ui::ClassRegistry::add<AreaKVView>(AreaKVView::kClassName);
  // No screen opens the channel group's area screen; it is made by its name only.
  ui::ClassRegistry::add<AreaViewController>(AreaViewController::kClassName);
  ui::ClassRegistry::add<MasterAreaViewController>(MasterCategoryViewController::kAreaScreenClass);
  ui::ClassRegistry::add<MasterCategoryViewController>("MasterCategoryViewController");
  // The live tab's root: the live category page.
  ui::ClassRegistry::add<ZEVOLiveViewController>("ZEVOLiveViewController");
  // The help centre the home screen opens on "LianXi".
  ui::ClassRegistry::add<MasterHelpViewController>(MasterViewController::kHelpScreenClass);
  // Nothing opens the discover tab or a topic page: they are made by their names only.
  ui::ClassRegistry::addToStoryboard<ZEVONewViewController>(ZEVONewViewController::kStoryboard,
                                                           ZEVONewViewController::kClassName);
  ui::ClassRegistry::add<ZhuanTiViewController>(ZhuanTiViewController::kClassName);
}
