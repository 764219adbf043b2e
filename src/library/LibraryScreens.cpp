#include "src/library/LibraryScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/library/SearchViewController.hpp"

void registerLibraryScreens() {
  ui::ClassRegistry::add<SearchViewController>(SearchViewController::kClassName);
}
