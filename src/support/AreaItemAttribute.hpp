#pragma once

// A width and height in points.
struct AreaItemSize {
  float width = 0;
  float height = 0;
};

// How the tiles of one section are laid out, by the section's area code: tiles per row, the
// design size whose ratio fixes a tile's height, the outer margin and the spacing. Tiles of a
// child block (one channel of a channel list) may take another shape than the section's own.
class AreaItemAttribute {
 public:
  AreaItemAttribute(long areaCode, bool asChildren) : areaCode_(areaCode), asChildren_(asChildren) {}

  long areaCode() const { return areaCode_; }
  bool asChildren() const { return asChildren_; }

  long numbersOfRow() const;
  AreaItemSize itemSize() const;  // only its ratio matters, except for area code 34
  long margin() const;
  float itemSpace() const;
  float lineSpace() const { return 6; }

  // The size of one tile when the section spans `width`. A code without a design size gives
  // the tile's width and a height of 0.
  AreaItemSize fixedItemSizeWithWidth(float width) const;

 private:
  long areaCode_;
  bool asChildren_;
};
