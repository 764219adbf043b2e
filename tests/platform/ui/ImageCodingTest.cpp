/*
 * Encodes a generated gradient as JPEG and PNG and decodes it again. JPEG has to keep the pixel
 * size, while PNG has to give back the same bytes.
 */
#include <gtest/gtest.h>

#include "platform/ui/ImageCoding.hpp"

namespace {

ui::ImageRef gradient(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Red grows with x and green with y. At width 37 the last column gets 36 * 255 / 37 = 248.
      // Alpha is full everywhere.
      auto* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / w);
      p[1] = static_cast<std::uint8_t>(y * 255 / h);
      p[2] = 128;
      p[3] = 255;
    }
  return ui::Image::fromPixels(w, h, std::move(px));
}

TEST(ImageCoding, EncodedPicturesDecodeToTheSameSize) {
  auto image = gradient(37, 21);
  // Qualities outside 0 to 1 must still give a picture and not an error.
  for (double q : {0.0, 0.5, 1.0, -3.0, 7.0}) {
    auto jpeg = ui::encodeJPEG(*image, q);
    ASSERT_TRUE(jpeg.ok()) << q;
    EXPECT_EQ(jpeg->substr(0, 3), std::string("\xff\xd8\xff", 3));
    auto back = ui::Image::fromData(*jpeg);
    ASSERT_TRUE(back) << q;
    EXPECT_EQ(back->pixelWidth(), 37);
    EXPECT_EQ(back->pixelHeight(), 21);
  }
  auto png = ui::encodePNG(*image);
  ASSERT_TRUE(png.ok());
  auto back = ui::Image::fromData(*png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba(), image->rgba());
}

TEST(ImageCoding, LowerQualityIsSmallerAndEmptyPicturesAreRefused) {
  auto image = gradient(120, 80);
  EXPECT_LT(ui::encodeJPEG(*image, 0.1)->size(), ui::encodeJPEG(*image, 1.0)->size());
  // An empty picture cannot be made, so none reaches the encoders.
  EXPECT_FALSE(ui::Image::fromPixels(0, 0, {}));
}

}  // namespace
