#pragma once

#include <any>

#include "src/library/LibraryRowCell.hpp"

// An older favourites row laid out in code: the picture, the title and the length as a clock
// text of a MediaInfo record. Nothing in the client makes it.
class MyFavoriteTableCell : public LibraryRowCell {
 public:
  static constexpr const char* kClassName = "MyFavoriteTableCell";

  using LibraryRowCell::LibraryRowCell;
  void setUp() override;
  void configureCellWithCellDatas(const std::any& data) override;
};
