/*
 * Checks the image helpers pixel by pixel on tiny pictures whose results can be worked out by
 * hand. Pictures are built from rows of RGBA values, passed through UIImageAddition or
 * UIImageBpColor, and read back from the result's raw bytes. Comparisons allow a small tolerance
 * where scaling or blending rounds, and none where pixels should be copied unchanged. Null images
 * and empty sizes are expected to give a null result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/ui/Image.hpp"
#include "platform/ui/Screen.hpp"
#include "src/support/view/UIImageAddition.hpp"
#include "src/support/view/UIImageBpColor.hpp"

namespace {

using Pixel = std::array<int, 4>;
constexpr Pixel kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

// An image from rows of pixels.
ui::ImageRef picture(const std::vector<std::vector<Pixel>>& rows, double scale = 1) {
  // Bytes are laid out row by row from the top, four per pixel, which is the order at() reads them
  // in.
  std::vector<std::uint8_t> rgba;
  for (const auto& row : rows)
    for (const auto& p : row)
      for (int c : p) rgba.push_back(static_cast<std::uint8_t>(c));
  // The width comes from the first row, so there must be at least one row and all rows must have
  // equal length.
  return ui::Image::fromPixels(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), rgba, scale);
}

// The outer vector holds the rows, so height comes before width in the nested constructors.
ui::ImageRef solid(int width, int height, Pixel p) {
  return picture(std::vector<std::vector<Pixel>>(height, std::vector<Pixel>(width, p)));
}

// The offset is (y * width + x) * 4: in an image 4 pixels wide, pixel (1, 1) starts at byte 20.
// Nothing checks the bounds, so callers must stay inside the image.
Pixel at(const ui::ImageRef& image, int x, int y) {
  const auto* p = image->rgba().data() + (static_cast<std::size_t>(y) * image->pixelWidth() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Alpha is compared like the colour channels, and each channel must lie within the tolerance on
// its own.
MATCHER_P2(NearPixel, expected, tolerance, "") {
  for (int i = 0; i < 4; ++i)
    if (std::abs(arg[i] - expected[i]) > tolerance) return false;
  return true;
}

// Returns void because the ASSERT macros leave the function with a plain return. The size checks
// must come before the loops, which index rows by the image's own dimensions.
void expectPixels(const ui::ImageRef& image, const std::vector<std::vector<Pixel>>& rows, int tolerance = 1) {
  ASSERT_TRUE(image);
  ASSERT_EQ(image->pixelHeight(), static_cast<int>(rows.size()));
  ASSERT_EQ(image->pixelWidth(), static_cast<int>(rows[0].size()));
  for (int y = 0; y < image->pixelHeight(); ++y)
    for (int x = 0; x < image->pixelWidth(); ++x)
      EXPECT_THAT(at(image, x, y), NearPixel(rows[y][x], tolerance)) << "at " << x << "," << y;
}

TEST(ImageHelpersTest, CropTakesPixelsInsideTheImage) {
  const auto image = picture({{kRed, kGreen, kBlue, kWhite}, {kBlack, kBlue, kGreen, kRed}});
  // The rectangle is x, y, width, height in pixels, so this takes columns 1 and 2 of both rows.
  expectPixels(UIImageAddition::imageAtRect(image, {1, 0, 2, 2}), {{kGreen, kBlue}, {kBlue, kGreen}}, 0);
  expectPixels(UIImageAddition::imageAtRect(image, {3, 1, 5, 5}), {{kRed}}, 0);  // cut to the image
  // The rectangle spans x from -1 to 1.5 and y from -1 to 1. The part inside is 1.5 pixels wide
  // and is widened to whole pixels, giving two columns of the first row.
  expectPixels(UIImageAddition::imageAtRect(image, {-1, -1, 2.5, 2}), {{kRed, kGreen}}, 0);
  // Column 4 is just past the last one, so nothing overlaps and there is no image, not an empty
  // one.
  EXPECT_EQ(UIImageAddition::imageAtRect(image, {4, 0, 2, 2}), nullptr);
  EXPECT_EQ(UIImageAddition::imageAtRect(image, {1, 1, 0, 1}), nullptr);
  EXPECT_EQ(UIImageAddition::imageAtRect(nullptr, {0, 0, 1, 1}), nullptr);
}

TEST(ImageHelpersTest, StretchingFillsTheWholeCanvas) {
  // The target has another aspect ratio, and no clear border may remain: 2 x 2 is stretched to 4 x
  // 6.
  const auto scaled = UIImageAddition::imageByScalingToSize(solid(2, 2, kRed), {4, 6});
  expectPixels(scaled, std::vector<std::vector<Pixel>>(6, std::vector<Pixel>(4, kRed)));
  expectPixels(UIImageAddition::scaleImage(solid(3, 3, kBlue), {1, 1}), {{kBlue}});
  // A picture of scale 2 is 1 x 1 points: it is drawn at its point size.
  const auto retina = picture({{kRed, kBlue}, {kRed, kBlue}}, 2);
  expectPixels(UIImageAddition::imageByScalingProportionallyToSize(retina, {1, 1}), {{{128, 0, 128, 255}}},
               2);
}

TEST(ImageHelpersTest, AspectFitAndFillCentreTheImage) {
  // Fitting takes the smaller of the two ratios, min(4/4, 4/2) = 1, and filling takes the larger,
  // max(2/4, 2/2) = 1. Neither case resizes the pixels, so the colours stay sharp and only the
  // placement is tested.
  const auto wide = picture({{kRed, kRed, kBlue, kBlue}, {kRed, kRed, kBlue, kBlue}});
  // Fit 4 x 2 into 4 x 4: full width, moved down by one row on each side.
  expectPixels(UIImageAddition::imageByScalingProportionallyToSize(wide, {4, 4}),
               {{kClear, kClear, kClear, kClear},
                {kRed, kRed, kBlue, kBlue},
                {kRed, kRed, kBlue, kBlue},
                {kClear, kClear, kClear, kClear}});
  // Fill 4 x 2 into 2 x 2: full height, the middle two columns.
  expectPixels(UIImageAddition::imageByScalingProportionallyToMinimumSize(wide, {2, 2}),
               {{kRed, kBlue}, {kRed, kBlue}});
  // Here the height is the limit: the two columns keep their size, with one clear column on each
  // side.
  const auto tall = picture({{kRed, kRed}, {kRed, kRed}, {kBlue, kBlue}, {kBlue, kBlue}});
  expectPixels(UIImageAddition::imageByScalingProportionallyToSize(tall, {4, 4}),
               {{kClear, kRed, kRed, kClear},
                {kClear, kRed, kRed, kClear},
                {kClear, kBlue, kBlue, kClear},
                {kClear, kBlue, kBlue, kClear}});
  // The same size is drawn as it is.
  expectPixels(UIImageAddition::imageByScalingProportionallyToMinimumSize(wide, {4, 2}),
               {{kRed, kRed, kBlue, kBlue}, {kRed, kRed, kBlue, kBlue}}, 0);
}

TEST(ImageHelpersTest, ScalingToNothingGivesNoImage) {
  const auto image = solid(2, 2, kRed);
  // A zero or negative side leaves no canvas to draw on.
  EXPECT_EQ(UIImageAddition::imageByScalingToSize(image, {0, 4}), nullptr);
  EXPECT_EQ(UIImageAddition::imageByScalingProportionallyToSize(image, {4, -1}), nullptr);
  EXPECT_EQ(UIImageAddition::imageByScalingProportionallyToMinimumSize(nullptr, {4, 4}), nullptr);
}

TEST(ImageHelpersTest, RotationTurnsClockwiseOnALargeEnoughCanvas) {
  const auto pair = picture({{kRed, kBlue}});
  // A quarter turn swaps the sides, 2 x 1 to 1 x 2. Clockwise, the left pixel ends on top; the
  // opposite turn below puts it at the bottom.
  expectPixels(UIImageAddition::imageRotatedByDegrees(pair, 90), {{kRed}, {kBlue}});
  expectPixels(UIImageAddition::imageRotatedByDegrees(pair, -90), {{kBlue}, {kRed}});
  expectPixels(UIImageAddition::imageRotatedByDegrees(pair, 180), {{kBlue, kRed}});
  expectPixels(UIImageAddition::imageRotatedByRadians(pair, std::numbers::pi / 2), {{kRed}, {kBlue}});
  expectPixels(UIImageAddition::imageRotatedByDegrees(pair, 0), {{kRed, kBlue}}, 0);

  const auto turned = UIImageAddition::imageRotatedByDegrees(solid(10, 10, kGreen), 45);
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned->pixelWidth(), 15);  // 10 * sqrt(2) = 14.14
  EXPECT_EQ(turned->pixelHeight(), 15);
  // The centre of the canvas is covered by the turned square, but its corners are not and must
  // stay transparent.
  EXPECT_THAT(at(turned, 7, 7), NearPixel(kGreen, 0));
  EXPECT_EQ(at(turned, 0, 0)[3], 0);
  EXPECT_EQ(at(turned, 14, 14)[3], 0);
  EXPECT_EQ(UIImageAddition::imageRotatedByDegrees(nullptr, 90), nullptr);
}

TEST(ImageHelpersTest, TintMultipliesTheColourInsideTheShape) {
  const Pixel grey{128, 128, 128, 255};
  // Each channel is multiplied by the tint: grey 128 under pure red becomes 128, 0, 0. Black stays
  // black, and a clear pixel must not pick up any colour.
  const auto image = picture({{kWhite, grey}, {kClear, kBlack}});
  expectPixels(UIImageAddition::colorizeImage(image, ui::Color::rgba(1, 0, 0, 1)),
               {{kRed, {128, 0, 0, 255}}, {kClear, kBlack}}, 2);
  // A tint of 0.5 on white gives 0.5 * 255 = 127.5, hence the tolerance around 128.
  const auto tinted = UIImageAddition::colorizeImage(solid(1, 1, kWhite), ui::Color::rgba(0, 0.5, 1, 1));
  expectPixels(tinted, {{{0, 128, 255, 255}}}, 2);
}

TEST(ImageHelpersTest, MaskShowsTheImageWhereTheMaskIsDark) {
  const auto image = solid(4, 1, kGreen);
  // The resulting alpha is 255 minus the mask's brightness, so grey 128 leaves 127. The clear
  // pixel has black colour bytes and shows the image fully, which means the mask's own alpha does
  // not hide anything.
  const auto mask = picture({{kBlack, kWhite, {128, 128, 128, 255}, kClear}});
  const auto masked = UIImageAddition::maskImage(image, mask);
  ASSERT_TRUE(masked);
  EXPECT_EQ(at(masked, 0, 0)[3], 255);
  EXPECT_EQ(at(masked, 1, 0)[3], 0);
  EXPECT_NEAR(at(masked, 2, 0)[3], 127, 2);
  EXPECT_EQ(at(masked, 3, 0)[3], 255);
  EXPECT_EQ(at(masked, 0, 0)[1], 255);  // the colour is the image's
  // A mask of another size is stretched over the image.
  const auto half = UIImageAddition::maskImage(solid(4, 2, kBlue), picture({{kBlack, kWhite}}));
  ASSERT_TRUE(half);
  // Only the outer columns are read, since the stretched edge between black and white may be
  // blurred. Row 1 exists only if the one-row mask was stretched downwards too.
  EXPECT_EQ(at(half, 0, 1)[3], 255);
  EXPECT_EQ(at(half, 3, 0)[3], 0);
  EXPECT_EQ(UIImageAddition::maskImage(image, nullptr), nullptr);
}

TEST(ImageHelpersTest, MergeDrawsBothImagesWithTheLuminosityBlend) {
  // The first image covers columns 0 and 1, the second columns 1 and 2, both in row 0 only. Column
  // 1 is therefore the overlap, and row 1 stays empty.
  const auto merged = UIImageAddition::mergeWithImage1(solid(2, 1, kRed), solid(2, 1, kWhite), {0, 0, 2, 1},
                                                       {1, 0, 2, 1}, {3, 2});
  ASSERT_TRUE(merged);
  ASSERT_EQ(merged->pixelWidth(), 3);
  ASSERT_EQ(merged->pixelHeight(), 2);
  EXPECT_THAT(at(merged, 0, 0), NearPixel(kRed, 0));                      // the first alone, opaque
  EXPECT_THAT(at(merged, 2, 0), NearPixel(Pixel{255, 255, 255, 51}, 1));  // the second alone, at 0.2
  // White's luminosity alone would turn red into white; at an opacity of 0.2, green rises to about
  // 0.2 * 255 = 51 while red stays 255. The loose bounds on green leave room for rounding.
  const Pixel both = at(merged, 1, 0);  // red lightened a little by white's luminosity
  EXPECT_EQ(both[3], 255);
  EXPECT_EQ(both[0], 255);
  EXPECT_GT(both[1], 0);
  EXPECT_LT(both[1], 128);
  EXPECT_EQ(at(merged, 1, 1)[3], 0);  // nothing drawn there
  EXPECT_EQ(UIImageAddition::mergeWithImage1(nullptr, nullptr, {}, {}, {0, 0}), nullptr);
}

// The plain picture: 100 by 100 points at scale 1, every pixel the colour; any other size too.
TEST(ImageHelpersTest, ColourPictureIsFilledWithTheColour) {
  // The components times 255 give the expected bytes: 51, 102 and 153. Alpha is not passed and
  // must come out opaque.
  const auto plain = UIImageBpColor::imageFromColor(ui::Color::rgba(0.2, 0.4, 0.6));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->size(), (ui::Size{100, 100}));
  EXPECT_DOUBLE_EQ(plain->scale(), 1);
  expectPixels(plain, std::vector<std::vector<Pixel>>(100, std::vector<Pixel>(100, Pixel{51, 102, 153, 255})));
  // The size is width by height, so {3, 2} means two rows of three pixels.
  expectPixels(UIImageBpColor::imageFromColor(ui::Color::white(), {3, 2}),
               std::vector<std::vector<Pixel>>(2, std::vector<Pixel>(3, kWhite)), 0);
  EXPECT_EQ(UIImageBpColor::imageFromColor(ui::Color::white(), {0, 10}), nullptr);
}

// Tints at the screen's scale: destination-in gives the shape in the colour; overlay lays the
// picture over the colour, then once more with destination-in, so what was transparent stays
// transparent. Any other numbered mode keeps the transparency the same way.
TEST(ImageHelpersTest, TintsKeepThePictureTransparency) {
  // Left half opaque grey, right half transparent; the edges are read, away from the seam that
  // the screen's scale smooths.
  const Pixel grey{64, 64, 64, 255};
  std::vector<std::vector<Pixel>> rows(8, std::vector<Pixel>(8, kClear));
  // Columns 0 to 3 become grey and columns 4 to 7 stay clear.
  for (auto& row : rows) std::fill(row.begin(), row.begin() + 4, grey);
  const auto shape = picture(rows);
  const auto colour = ui::Color::rgba(0.2, 0.6, 1.0);
  // The size in points must stay 8 x 8 while the pixel count follows the screen's scale, so the
  // last column is w - 1 rather than a fixed 7.
  const auto expectSides = [](const ui::ImageRef& tinted, Pixel left, Pixel right, int tolerance) {
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->size(), (ui::Size{8, 8}));
    EXPECT_DOUBLE_EQ(tinted->scale(), ui::Screen::scale());
    const int w = tinted->pixelWidth();
    for (int y = 0; y < tinted->pixelHeight(); ++y) {
      EXPECT_THAT(at(tinted, 0, y), NearPixel(left, tolerance)) << y;
      EXPECT_THAT(at(tinted, w - 1, y), NearPixel(right, tolerance)) << y;
    }
  };
  // With no mode given, the grey of the picture must vanish completely: only its alpha shapes the
  // colour.
  expectSides(UIImageBpColor::imageWithTintColor(shape, colour), {51, 153, 255, 255}, kClear, 1);
  // Overlay over the colour: 2·0.25·0.2 = 0.1, 1 − 2·0.75·0.4 = 0.4, 1.
  expectSides(UIImageBpColor::imageWithGradientTintColor(shape, colour), {26, 102, 255, 255}, kClear, 2);
  // Under these modes the opaque grey covers the colour beneath it, so the left side keeps the
  // picture's own colour.
  expectSides(UIImageBpColor::imageWithTintColor(shape, colour, 0), grey, kClear, 1);
  expectSides(UIImageBpColor::imageWithTintColor(shape, colour, 99), grey, kClear, 1);
  EXPECT_EQ(UIImageBpColor::imageWithTintColor(nullptr, colour), nullptr);
}

// The mask fill: the colour wherever the picture is opaque, as much of it as a pixel's alpha
// lets through, nothing where it is transparent; upright.
TEST(ImageHelpersTest, MaskColourFollowsThePictureAlpha) {
  // Red and blue both turn green, so the picture's colours do not matter. The two rows differ, so
  // a result drawn upside down would fail.
  const auto shape = picture({{kRed, {0, 0, 255, 128}, kClear}, {kClear, kClear, kBlue}});
  const auto masked = UIImageBpColor::imageWithMaskColor(shape, ui::Color::rgba(0, 1, 0));
  ASSERT_TRUE(masked);
  // The mask fill comes out at scale 1, unlike the tints above, which use the screen's scale.
  EXPECT_DOUBLE_EQ(masked->scale(), 1);
  expectPixels(masked, {{kGreen, {0, 255, 0, 128}, kClear}, {kClear, kClear, kGreen}}, 2);
  EXPECT_EQ(UIImageBpColor::imageWithMaskColor(nullptr, ui::Color::black()), nullptr);
}

TEST(ImageHelpersTest, ContentTypeByFirstByte) {
  // The hex escape ends before P, which is not a hex digit, so the first byte is 0x89.
  EXPECT_EQ(UIImageAddition::contentTypeForImageData("\x89PNG"), "image/png");
  // The explicit length makes this one zero byte; from the bare literal the string would be empty.
  EXPECT_EQ(UIImageAddition::contentTypeForImageData(std::string("\0", 1)), std::nullopt);
}

}  // namespace
