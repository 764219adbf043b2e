#pragma once

#include "src/library/LibraryListDataSource.hpp"

// The history's rows (MediaInfo and LiveMediaInfo records) in "AnotherCell" cells.
class PlayHistoryTableDataSource : public LibraryListDataSource {
 public:
  static constexpr const char* kCellIdentifier = "AnotherCell";

  using LibraryListDataSource::LibraryListDataSource;
};
