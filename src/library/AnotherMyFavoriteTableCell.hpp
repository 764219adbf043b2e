#pragma once

#include <any>

#include "src/library/LibraryRowCell.hpp"

// A favourite's row: its picture, its title, and its description, or for a live channel the
// dates of the programme on air ("yyyy-MM-dd-yyyy-MM-dd").
class AnotherMyFavoriteTableCell : public LibraryRowCell {
 public:
  static constexpr const char* kClassName = "AnotherMyFavoriteTableCell";

  using LibraryRowCell::LibraryRowCell;
  // A MediaItem record.
  void configureCellWithCellDatas(const std::any& data) override;
};
