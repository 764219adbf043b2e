#pragma once

#include "src/kit/ZEVO_Theater_GridView_Cell.hpp"

// A programme tile of the programme grid (and of area code 64's grid rows): the poster tile's
// picture and title, laid out as a picture over a centred one-line title in a thin rounded
// border.
class ProjectDetailsCell : public ZEVO_Theater_GridView_Cell {
 public:
  static constexpr const char* kClassName = "ProjectDetailsCell";

  using ZEVO_Theater_GridView_Cell::ZEVO_Theater_GridView_Cell;
  void setUp() override;
};
