#include "src/detail/ProjectDetailsCell.hpp"

void ProjectDetailsCell::setUp() {
  ZEVO_Theater_GridView_Cell::setUp();
  imageView()->setFrame({6.7, 3.64, 138, 105});
  // Not clipped: the 15-point text's line box is taller than its 14-point row, and a clip
  // would cut the glyphs' feet.
  label()->setFrame({14.6, 120, 135, 14});
  label()->setFont(ui::Font::system(15));
  contentView()->setBackgroundColor(std::nullopt);
  layer().borderColor = ui::Color::rgba(0.89, 0.89, 0.89, 1.0);
  layer().borderWidth = 0.6;
  layer().cornerRadius = 3;
}
