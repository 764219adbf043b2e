#pragma once

#include <any>

#include "src/library/LibraryRowCell.hpp"

// An older history row laid out in code: the picture, the title and the length as a clock
// text; its labels narrow to 150 points while the list edits and widen to 175 points after.
// Nothing in the client makes it.
class PlayHistoryTableCell : public LibraryRowCell {
 public:
  static constexpr const char* kClassName = "PlayHistoryTableCell";

  using LibraryRowCell::LibraryRowCell;
  void setUp() override;
  void configureCellWithCellDatas(const std::any& data) override;
  void setEditing(bool editing, bool animated) override;
};
