/*
 * Checks the tile layout that belongs to each area code and the tile size worked out from it for a
 * given width. One table lists the design values and the fitted size at 320 points for plain and
 * child areas, and a second test repeats a few sizes as plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "src/support/AreaItemAttribute.hpp"

namespace {

// The fitted width is (320 - 2 * margin - (perRow - 1) * space) / perRow. Area 68 as children
// gives (320 - 12 - 6) / 2 = 151. The height keeps the design's proportions, 151 * 430 / 498,
// except for area 34, whose height stays 50.
struct Case {
  long code;
  bool asChildren;
  long perRow;
  float designWidth, designHeight;
  long margin;
  float space;
  float tileWidth, tileHeight;  // fitted to 320 points
};

TEST(AreaItemAttributeTest, EveryAreaCodeOfTheTableAtWidth320) {
  const std::vector<Case> cases = {
      {0, false, 3, 324, 599, 6, 6, 296.0f / 3, 296.0f / 3 * 599 / 324},
      {1, false, 1, 480, 230, 0, 6, 320, 320.0f * 230 / 480},
      {6, false, 1, 1020, 454, 6, 6, 308, 308.0f * 454 / 1020},
      {34, false, 1, 310, 50, 6, 6, 308, 50},
      {59, false, 1, 1020, 454, 6, 6, 308, 308.0f * 454 / 1020},
      {59, true, 3, 324, 599, 6, 6, 296.0f / 3, 296.0f / 3 * 599 / 324},
      {65, false, 3, 100, 100, 6, 0, 308.0f / 3, 308.0f / 3},
      {68, false, 1, 1020, 454, 6, 6, 308, 308.0f * 454 / 1020},
      {68, true, 2, 498, 430, 6, 6, 151, 151.0f * 430 / 498},
      {69, false, 1, 1020, 454, 6, 6, 308, 308.0f * 454 / 1020},
      {73, false, 1, 100, 100, 6, 6, 308, 308},
      {74, false, 1, 720, 120, 6, 6, 308, 308.0f * 120 / 720},
      {102, false, 1, 1080, 756, 0, 6, 320, 224},
      {120, false, 1, 1020, 454, 6, 6, 308, 308.0f * 454 / 1020},
      {120, true, 2, 498, 430, 6, 6, 151, 151.0f * 430 / 498},
      // Not in the table: one tile per row without a design size, so no height.
      {2, false, 1, 0, 0, 6, 6, 308, 0},
      {-1, true, 1, 0, 0, 6, 6, 308, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "area " << c.code << (c.asChildren ? " child" : ""));
    const AreaItemAttribute attribute(c.code, c.asChildren);
    EXPECT_EQ(attribute.areaCode(), c.code);
    EXPECT_EQ(attribute.asChildren(), c.asChildren);
    EXPECT_EQ(attribute.numbersOfRow(), c.perRow);
    EXPECT_EQ(attribute.itemSize().width, c.designWidth);
    EXPECT_EQ(attribute.itemSize().height, c.designHeight);
    EXPECT_EQ(attribute.margin(), c.margin);
    EXPECT_EQ(attribute.itemSpace(), c.space);
    // The same for each code, also for area 65, whose item space is 0.
    EXPECT_EQ(attribute.lineSpace(), 6);
    const AreaItemSize tile = attribute.fixedItemSizeWithWidth(320);
    EXPECT_NEAR(tile.width, c.tileWidth, 0.01);
    EXPECT_NEAR(tile.height, c.tileHeight, 0.01);
    // Without a design size the proportion would be 0 / 0, which is NaN; the height has to be 0
    // instead.
    EXPECT_FALSE(std::isnan(tile.height));
  }
}

TEST(AreaItemAttributeTest, WorkedValues) {
  const AreaItemSize poster = AreaItemAttribute(0, false).fixedItemSizeWithWidth(320);
  EXPECT_NEAR(poster.width, 98.67, 0.01);
  EXPECT_NEAR(poster.height, 182.4, 0.05);
  // 375 - 2 * 6 = 363 for the single tile, while the height of 50 does not grow with the width.
  const AreaItemSize bar = AreaItemAttribute(34, true).fixedItemSizeWithWidth(375);
  EXPECT_EQ(bar.width, 363);
  EXPECT_EQ(bar.height, 50);
}

}  // namespace
