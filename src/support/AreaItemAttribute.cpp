/*
 * Maps an area code and the child flag to a tile layout, and works out the tile size for a section
 * of a given width. The getters and the size calculation read the same shapeOf table, which is
 * looked up anew on each call, so nothing is cached and a layout changes in one place.
 */
#include "src/support/AreaItemAttribute.hpp"

namespace {

struct Shape {
  long perRow;
  AreaItemSize size;
  long margin;
  float space;
};

constexpr AreaItemSize kBanner{1020, 454};
constexpr AreaItemSize kPoster{324, 599};
constexpr AreaItemSize kHalf{498, 430};

Shape shapeOf(long code, bool asChildren) {
  switch (code) {
    case 0:
      return {3, kPoster, 6, 6};
    case 1:
      return {1, {480, 230}, 0, 6};
    case 6:
      return {1, kBanner, 6, 6};
    case 34:
      return {1, {310, 50}, 6, 6};
    case 59:
      // The flag matters only for codes 59, 68 and 120: a child block gets several tiles per row
      // instead of one banner.
      return asChildren ? Shape{3, kPoster, 6, 6} : Shape{1, kBanner, 6, 6};
    case 65:
      return {3, {100, 100}, 6, 0};
    case 68:
    case 120:
      return asChildren ? Shape{2, kHalf, 6, 6} : Shape{1, kBanner, 6, 6};
    case 69:
      return {1, kBanner, 6, 6};
    case 73:
      return {1, {100, 100}, 6, 6};
    case 74:
      return {1, {720, 120}, 6, 6};
    case 102:
      return {1, {1080, 756}, 0, 6};
    default:
      return {1, {0, 0}, 6, 6};
  }
}

}  // namespace

long AreaItemAttribute::numbersOfRow() const {
  return shapeOf(areaCode_, asChildren_).perRow;
}

AreaItemSize AreaItemAttribute::itemSize() const {
  return shapeOf(areaCode_, asChildren_).size;
}

long AreaItemAttribute::margin() const {
  return shapeOf(areaCode_, asChildren_).margin;
}

float AreaItemAttribute::itemSpace() const {
  return shapeOf(areaCode_, asChildren_).space;
}

AreaItemSize AreaItemAttribute::fixedItemSizeWithWidth(float width) const {
  const Shape shape = shapeOf(areaCode_, asChildren_);
  const float available = width - 2.0f * shape.margin;
  if (areaCode_ == 34) return {available, shape.size.height};
  const float n = static_cast<float>(shape.perRow);
  const float tileWidth = (available - (n - 1) * shape.space) / n;
  // Code 0 at width 375: 375 - 12 = 363 available, less two gaps of 6 gives 351, so tiles are 117
  // wide and 117 * 599 / 324, about 216, high. The test avoids dividing by a zero design width.
  const float tileHeight = shape.size.width > 0 ? tileWidth * shape.size.height / shape.size.width : 0;
  return {tileWidth, tileHeight};
}
