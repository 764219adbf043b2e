/*
 * Checks pictures taken of windows and views, and a bar button item made from an image. Each
 * snapshot test builds the same small window, makes it key and reads single pixels of the result.
 * The three calls differ in what they take: the key window at a scale, a whole view on an opaque
 * ground, or a rectangle of a view with its transparency kept.
 */
#include <cstdint>
#include <memory>

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/Window.hpp"
#include "src/support/view/UIBarButtonItemBpExtension.hpp"
#include "src/support/view/UIImageAddition.hpp"
#include "tests/support/AppTest.hpp"

namespace {

class ViewSnapshotTest : public zt::AppTest {
 protected:
  // Red with a 10 x 10 blue square at (10, 20), the rest of the window left clear.
  std::shared_ptr<ui::Window> makeWindow() {
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 40, 60});
    window->setBackgroundColor(ui::Color::rgba(1, 0, 0, 1));
    auto square = std::make_shared<ui::View>(ui::Rect{10, 20, 10, 10});
    square->setBackgroundColor(ui::Color::rgba(0, 0, 1, 1));
    window->addSubview(square);
    // This strip covers the bottom ten points and draws nothing itself. Tests find it by its tag
    // to see what a snapshot does with undrawn pixels.
    auto clear = std::make_shared<ui::View>(ui::Rect{0, 50, 40, 10});
    clear->setBackgroundColor(ui::Color::clear());
    clear->setOpaque(false);
    clear->setTag(5);
    window->addSubview(clear);
    return window;
  }

  // The coordinates are in pixels, not points, and are not checked against the image's bounds. The
  // pointer leads into the image's own data, so the image must outlive it.
  static const std::uint8_t* pixel(const ui::ImageRef& image, int x, int y) {
    return image->rgba().data() + (static_cast<std::size_t>(y) * image->pixelWidth() + x) * 4;
  }
};

TEST_F(ViewSnapshotTest, ScreenOfTheKeyWindow) {
  // This must come before makeKeyAndVisible, as the window would otherwise supply a picture.
  EXPECT_EQ(UIImageAddition::grabScreenWithScale(1), nullptr);  // no key window yet
  auto window = makeWindow();
  window->makeKeyAndVisible();
  // At scale 2 the 40 x 60 point window gives 80 x 120 pixels, while size() still answers in
  // points.
  const auto image = UIImageAddition::grabScreenWithScale(2);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelWidth(), 80);
  EXPECT_EQ(image->pixelHeight(), 120);
  EXPECT_EQ(image->scale(), 2);
  EXPECT_EQ(image->size(), (ui::Size{40, 60}));
  const std::uint8_t* red = pixel(image, 2, 2);
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[3], 255);
  const std::uint8_t* blue = pixel(image, 30, 50);  // (15, 25) in points
  EXPECT_EQ(blue[2], 255);
  EXPECT_EQ(blue[0], 0);
}

TEST_F(ViewSnapshotTest, ViewPictureIsOpaque) {
  auto window = makeWindow();
  window->makeKeyAndVisible();
  auto clear = window->viewWithTag(5);
  const auto image = UIImageAddition::grabImageWithView(clear, 1);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelWidth(), 40);
  EXPECT_EQ(image->pixelHeight(), 10);
  const std::uint8_t* p = pixel(image, 5, 5);
  // The strip is pictured alone, without the red window behind it, so its undrawn pixels show the
  // ground.
  EXPECT_EQ(p[3], 255);  // black, not transparent
  EXPECT_EQ(p[0], 0);
  const auto whole = UIImageAddition::grabImageWithView(window, 1);
  ASSERT_TRUE(whole);
  EXPECT_EQ(pixel(whole, 2, 2)[0], 255);  // what the view draws shows through
  EXPECT_EQ(pixel(whole, 15, 25)[2], 255);
  EXPECT_EQ(UIImageAddition::grabImageWithView(nullptr, 1), nullptr);
}

TEST_F(ViewSnapshotTest, CaptureCutsTheViewToARectangle) {
  auto window = makeWindow();
  window->makeKeyAndVisible();
  const auto part = UIImageAddition::captureView(window, {10, 20, 20, 10});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->pixelWidth(), 20);
  EXPECT_EQ(part->pixelHeight(), 10);
  // Pixels count from the rectangle's corner, so (5, 5) here is (15, 25) in the window.
  EXPECT_EQ(pixel(part, 5, 5)[2], 255);   // the blue square
  EXPECT_EQ(pixel(part, 15, 5)[0], 255);  // red beside it
  const auto clearPart = UIImageAddition::captureView(window->viewWithTag(5), {0, 0, 4, 4});
  ASSERT_TRUE(clearPart);
  EXPECT_EQ(pixel(clearPart, 1, 1)[3], 0);  // left transparent
  // The rectangle lies wholly outside the 40 x 60 window, which gives no picture instead of an
  // empty one.
  EXPECT_EQ(UIImageAddition::captureView(window, {100, 100, 5, 5}), nullptr);
}

TEST_F(ViewSnapshotTest, ImageBarButtonCallsItsAction) {
  const auto image = ui::Image::fromPixels(1, 1, {0, 0, 0, 255});
  int taps = 0;
  const auto item = UIBarButtonItemBpExtension::itemWithImage(image, [&](ui::BarButtonItem&) { ++taps; });
  ASSERT_TRUE(item);
  EXPECT_EQ(item->image(), image);
  EXPECT_EQ(item->style(), ui::BarButtonItemStyle::Plain);
  EXPECT_TRUE(item->title().empty());
  auto button = std::dynamic_pointer_cast<ui::Control>(item->view());
  ASSERT_TRUE(button);
  // Stands in for a finger lifted inside the button, which has to reach the handler given to the
  // item.
  button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  EXPECT_EQ(taps, 1);
}

}  // namespace
