#pragma once

#include <any>
#include <vector>

#include "src/library/LibraryListDataSource.hpp"

// The favourites' rows (MediaItem records) in "AnotherMyFavoriteTableCell" cells.
class MyFavoriteTableDataSource : public LibraryListDataSource {
 public:
  static constexpr const char* kCellIdentifier = "AnotherMyFavoriteTableCell";

  using LibraryListDataSource::LibraryListDataSource;

  // Not used by the list.
  std::vector<std::any> dataItems;
};
