/*
 * Enters the library's screens and row cells in the UI class registry, each under its own
 * kClassName, so that they can be created from a name. It creates none of them itself. It has to
 * run before the first lookup of one of these names.
 */
#include "src/library/LibraryScreens.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/library/AnotherMyFavoriteTableCell.hpp"
#include "src/library/AppRecommendViewController.hpp"
#include "src/library/AnotherPlayHistoryTableCell.hpp"
#include "src/library/MyDownloadTableCell.hpp"
#include "src/library/MyDownloadViewController.hpp"
#include "src/library/MyFavoriteTableCell.hpp"
#include "src/library/MyFavoriteViewController.hpp"
#include "src/library/PlayHistoryTableCell.hpp"
#include "src/library/PlayHistoryViewController.hpp"
#include "src/library/SearchViewController.hpp"

void registerLibraryScreens() {
  ui::ClassRegistry::add<SearchViewController>(SearchViewController::kClassName);
  ui::ClassRegistry::add<MyFavoriteViewController>(MyFavoriteViewController::kClassName);
  ui::ClassRegistry::add<PlayHistoryViewController>(PlayHistoryViewController::kClassName);
  ui::ClassRegistry::add<MyDownloadViewController>(MyDownloadViewController::kClassName);
  // The cells are entered beside the screens under names of their own. A further cell or screen
  // that is to be found by name needs its include above and a line here.
  ui::ClassRegistry::add<AnotherMyFavoriteTableCell>(AnotherMyFavoriteTableCell::kClassName);
  ui::ClassRegistry::add<MyFavoriteTableCell>(MyFavoriteTableCell::kClassName);
  ui::ClassRegistry::add<AnotherPlayHistoryTableCell>(AnotherPlayHistoryTableCell::kClassName);
  ui::ClassRegistry::add<PlayHistoryTableCell>(PlayHistoryTableCell::kClassName);
  ui::ClassRegistry::add<MyDownloadTableCell>(MyDownloadTableCell::kClassName);
  ui::ClassRegistry::add<AppRecommendViewController>(AppRecommendViewController::kClassName);
}
