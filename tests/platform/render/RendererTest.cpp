#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/render/ImagePlacement.hpp"
#include "platform/render/SceneWatcher.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/Screen.hpp"
#include "tests/platform/render/Swatches.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::Color;
using ui::ContentMode;
using ui::Rect;

using rt::box;
using rt::near;

TEST(ImagePlacement, PlacesAPictureByEachContentMode) {
  const Rect bounds{0, 0, 40, 40};
  const ui::Size image{20, 10};
  struct Case {
    ContentMode mode;
    Rect want;
  } cases[] = {
      {ContentMode::ScaleToFill, {0, 0, 40, 40}},     {ContentMode::Redraw, {0, 0, 40, 40}},
      {ContentMode::ScaleAspectFit, {0, 10, 40, 20}}, {ContentMode::ScaleAspectFill, {-20, 0, 80, 40}},
      {ContentMode::Center, {10, 15, 20, 10}},        {ContentMode::Top, {10, 0, 20, 10}},
      {ContentMode::Bottom, {10, 30, 20, 10}},        {ContentMode::Left, {0, 15, 20, 10}},
      {ContentMode::Right, {20, 15, 20, 10}},         {ContentMode::TopLeft, {0, 0, 20, 10}},
      {ContentMode::TopRight, {20, 0, 20, 10}},       {ContentMode::BottomLeft, {0, 30, 20, 10}},
      {ContentMode::BottomRight, {20, 30, 20, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(render::placeImage(image, bounds.offsetBy(5, 5), c.mode), c.want.offsetBy(5, 5));
  }
  EXPECT_TRUE(render::placeImage({0, 10}, bounds, ContentMode::ScaleAspectFit).isEmpty());
}

class RendererTest : public zt::UiTest {};

TEST_F(RendererTest, DrawsOnlyWhatFallsInsideTheClip) {
  // A long clipping list scrolled to its middle: only the rows in sight are drawn.
  auto list = box({0, 0, 100, 100}, Color::white());
  list->setClipsToBounds(true);
  for (int i = 0; i < 200; ++i)
    list->addSubview(box({0, i * 20.0, 100, 20}, Color::fromWhite(i % 2 ? 0.9 : 0.8)));
  list->setBounds({0, 1000, 100, 100});
  auto root = box({0, 0, 100, 200}, Color::black());
  root->addSubview(list);
  // Views outside every clip, and hidden ones with all they hold, are not drawn either.
  auto offscreen = box({500, 0, 50, 50}, Color::red());
  offscreen->setClipsToBounds(true);
  offscreen->addSubview(box({0, 0, 10, 10}, Color::red()));
  root->addSubview(offscreen);
  auto hidden = box({0, 100, 100, 100}, Color::red());
  hidden->setHidden(true);
  hidden->addSubview(box({0, 0, 10, 10}, Color::red()));
  root->addSubview(hidden);

  render::Renderer renderer;
  render::Bitmap shot = render::snapshotView(renderer, *root, 1);
  // root, the list, and rows 50 to 54 (row 55 only touches the bottom edge).
  EXPECT_EQ(renderer.stats().drawn, 2 + 5);
  EXPECT_TRUE(near(shot.pixel(50, 5), Color::fromWhite(0.8)));   // row 50
  EXPECT_TRUE(near(shot.pixel(50, 25), Color::fromWhite(0.9)));  // row 51
  EXPECT_TRUE(near(shot.pixel(50, 150), Color::black()));
}

TEST_F(RendererTest, SkipsWhatAnOpaqueViewInFrontCovers) {
  auto root = box({0, 0, 100, 100}, Color::red());
  for (int i = 0; i < 10; ++i) root->addSubview(box({i * 10.0, 0, 10, 10}, Color::green()));
  auto cover = box({0, 0, 100, 100}, Color::blue());
  cover->addSubview(box({10, 10, 20, 20}, Color::white()));
  root->addSubview(cover);

  render::Renderer renderer;
  render::Bitmap shot = render::snapshotView(renderer, *root, 1);
  EXPECT_EQ(renderer.stats().drawn, 2);  // the cover and its child
  EXPECT_TRUE(near(shot.pixel(5, 5), Color::blue()));
  EXPECT_TRUE(near(shot.pixel(15, 15), Color::white()));

  // A cover that lets something through (rounded, faded or turned) hides nothing.
  cover->setAlpha(0.99);
  render::snapshotView(renderer, *root, 1);
  EXPECT_EQ(renderer.stats().drawn, 13);
}

TEST_F(RendererTest, AnAlertIsDrawnOverAHUDShownAfterIt) {
  auto alert = ui::AlertView::make("提示", "网络已断开", "确定");
  alert->show();
  settle();
  // A big bezel raised above its siblings, as the app raises its HUDs: it would hide the
  // whole panel if it were drawn in front.
  auto hud = ui::ProgressHUD::showHUDAddedTo(window(), false);
  hud->minSize = {300, 300};
  hud->layer().zPosition = 999;
  hud->setNeedsLayout();
  settle();

  render::Renderer renderer;
  render::Bitmap shot = render::snapshotView(renderer, *window(), 1);
  auto button = alert->buttonAt(0);
  ASSERT_TRUE(button);
  ui::Point inPanel = button->convertPoint({4, button->bounds().midY()}, nullptr);
  EXPECT_TRUE(near(shot.pixel(static_cast<int>(inPanel.x), static_cast<int>(inPanel.y)), Color::fromWhite(0.97)));
  ui::Rect bezel = hud->bezel()->convertRect(hud->bezel()->bounds(), nullptr);
  ASSERT_TRUE(bezel.contains(inPanel));
}

TEST_F(RendererTest, ScreenShowsTheVisibleWindowsByLevelAtTheProfilesSize) {
  fnd::UserDefaults::standard().setObject("DeviceProfile", {{"screenWidth", 200}, {"screenHeight", 300}});
  window()->setFrame(ui::Screen::bounds());
  window()->setBackgroundColor(Color::white());
  auto above = std::make_shared<ui::Window>(Rect{0, 0, 100, 100});
  above->windowLevel = 1;
  above->setBackgroundColor(Color::blue());
  above->makeKeyAndVisible();
  auto hidden = std::make_shared<ui::Window>(Rect{0, 0, 200, 300});
  hidden->makeKey();  // key, but never made visible
  // The blue window is made key before the white one, yet its level puts it in front.
  window()->makeKey();
  hidden->setBackgroundColor(Color::red());

  render::Bitmap shot = render::snapshotScreen(2);
  ASSERT_EQ(shot.width(), 400);
  ASSERT_EQ(shot.height(), 600);
  EXPECT_TRUE(near(shot.pixel(10, 10), Color::blue()));
  EXPECT_TRUE(near(shot.pixel(300, 500), Color::white()));
}

// A window of its own over the status bar is shown without ever being made key; one below the
// key window's level lies behind it. Hiding a window takes it off the screen again.
TEST_F(RendererTest, AWindowShownWithoutBeingMadeKeyIsDrawnByItsLevel) {
  window()->setBackgroundColor(Color::white());
  auto overlay = std::make_shared<ui::Window>(Rect{0, 0, 320, 20});
  overlay->windowLevel = 1001;
  overlay->setBackgroundColor(Color::black());
  overlay->setHidden(false);
  auto under = std::make_shared<ui::Window>(Rect{0, 0, 320, 200});
  under->windowLevel = -1;
  under->setBackgroundColor(Color::green());
  under->setHidden(false);
  EXPECT_TRUE(window()->isKeyWindow());

  render::Bitmap shot = render::snapshotScreen(1);
  EXPECT_TRUE(near(shot.pixel(10, 10), Color::black()));
  EXPECT_TRUE(near(shot.pixel(10, 100), Color::white()));
  window()->setHidden(true);
  EXPECT_TRUE(near(render::snapshotScreen(1).pixel(10, 100), Color::green()));
  overlay->setHidden(true);
  EXPECT_TRUE(near(render::snapshotScreen(1).pixel(10, 10), Color::green()));
  window()->setHidden(false);
}

TEST_F(RendererTest, ScreenWithoutWindowsIsBlack) {
  ui::Application::shared().reset();
  render::Bitmap shot = render::snapshotScreen(1);
  ASSERT_EQ(shot.width(), 320);
  EXPECT_TRUE(near(shot.pixel(160, 300), Color::black()));
}

TEST_F(RendererTest, BitmapsGoThroughPngAndRefuseWhatIsNot) {
  auto root = box({0, 0, 4, 4}, Color::rgba(1, 0, 0, 0.5));
  root->addSubview(box({2, 2, 2, 2}, Color::blue()));
  render::Bitmap shot = render::snapshotView(*root, 1);
  auto file = home() / "shot.png";
  ASSERT_TRUE(shot.writePng(file));
  auto back = render::Bitmap::readPng(file);
  ASSERT_TRUE(back) << back.error().message;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(back->pixel(x, y), shot.pixel(x, y)) << x << "," << y;
  EXPECT_EQ(back->pixel(0, 0).a, 128);

  std::ofstream(home() / "not.png") << "not a picture";
  EXPECT_FALSE(render::Bitmap::readPng(home() / "not.png"));
  EXPECT_FALSE(render::Bitmap::readPng(home() / "missing.png"));
  EXPECT_TRUE(render::snapshotView(*box({0, 0, 0, 10}, Color::red()), 2).isNull());
}

TEST_F(RendererTest, ATurningSpinnerMovesWithTheClock) {
  useManualClock();
  auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::Gray);
  render::Renderer renderer;
  spinner->startAnimating();
  render::Bitmap first = render::snapshotView(renderer, *spinner, 2);
  EXPECT_TRUE(renderer.stats().animating);
  advance(1.0 / 12);
  render::Bitmap second = render::snapshotView(renderer, *spinner, 2);
  bool moved = false;
  for (int y = 0; y < first.height() && !moved; ++y)
    for (int x = 0; x < first.width() && !moved; ++x) moved = first.pixel(x, y) != second.pixel(x, y);
  EXPECT_TRUE(moved);
  spinner->stopAnimating();
  spinner->setHidesWhenStopped(false);
  render::snapshotView(renderer, *spinner, 2);
  EXPECT_FALSE(renderer.stats().animating);
}

TEST_F(RendererTest, WatcherSeesEveryKindOfChangeOnce) {
  render::SceneWatcher watcher;
  auto windows = [&] { return std::vector<std::shared_ptr<ui::Window>>{window()}; };
  auto label = std::make_shared<ui::Label>(Rect{0, 0, 100, 20});
  window()->addSubview(label);
  EXPECT_TRUE(watcher.takeChanges(windows()));
  EXPECT_FALSE(watcher.takeChanges(windows()));

  const std::function<void()> changes[] = {
      [&] { label->setText("news"); },
      [&] {
        label->setCenter({80, 80});
      },
      [&] { label->setTransform(ui::Transform::scale(2, 2)); },
      [&] { label->setAlpha(0.5); },
      [&] { label->layer().cornerRadius = 4; },
      [&] { window()->addSubview(std::make_shared<ui::View>()); },
      [&] { window()->subviews().back()->removeFromSuperview(); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    changes[i]();
    EXPECT_TRUE(watcher.takeChanges(windows()));
    EXPECT_FALSE(watcher.takeChanges(windows()));
  }
}

// Without the family the text is set in, text draws in the default font and nothing crashes.
// Runs in a process of its own, started before fontconfig has read its configuration.
TEST(RendererWithoutItsFont, DrawsTextInTheDefaultFont) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::string dir = zt::makeTempDir("zevo-fonts").string();
        std::ofstream(dir + "/fonts.conf")
            << "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts</dir><cachedir>" << dir
            << "</cachedir><selectfont><rejectfont><glob>*CJK*</glob></rejectfont></selectfont></fontconfig>";
        setenv("FONTCONFIG_FILE", (dir + "/fonts.conf").c_str(), 1);
        auto label = std::make_shared<ui::Label>(Rect{0, 0, 120, 30});
        label->setText("Zevo 视频");
        label->sizeToFit();
        render::Bitmap shot = render::snapshotView(*label, 2);
        int inked = 0;
        for (int y = 0; y < shot.height(); ++y)
          for (int x = 0; x < shot.width(); ++x) inked += shot.pixel(x, y).a > 0;
        std::_Exit(inked > 0 && label->bounds().width() > 0 ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// A pattern colour tiles its picture from the view's top left at the picture's own scale, and
// a view painted with one hides nothing behind it (the picture may let it through).
TEST_F(RendererTest, APatternColourTilesItsPicture) {
  // A 2 x 2 point picture at scale 2: red on its left half, green on its right.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool left = x < 2;
      rgba.insert(rgba.end(), {std::uint8_t(left ? 255 : 0), std::uint8_t(left ? 0 : 255), 0, 255});
    }
  auto picture = ui::Image::fromPixels(4, 4, rgba, 2);
  const Color pattern = Color::patternImage(picture);
  EXPECT_EQ(pattern.patternPicture(), picture);
  EXPECT_EQ(Color::patternImage(picture), pattern);  // the same picture, the same colour
  EXPECT_FALSE(Color::patternImage(nullptr).patternPicture());

  auto root = box({0, 0, 20, 20}, Color::blue());
  auto tiled = box({3, 3, 10, 10}, pattern);
  root->addSubview(tiled);
  render::Renderer renderer;
  render::Bitmap shot = render::snapshotView(renderer, *root, 2);
  EXPECT_EQ(renderer.stats().drawn, 2);
  // In device pixels: the view starts at 6; each tile is 4 wide, red then green.
  for (int x : {6, 7, 10, 11, 14}) EXPECT_TRUE(near(shot.pixel(x, 10), Color::red())) << x;
  for (int x : {8, 9, 12, 13, 16}) EXPECT_TRUE(near(shot.pixel(x, 10), Color::green())) << x;
  EXPECT_TRUE(near(shot.pixel(27, 10), Color::blue()));
}

}  // namespace
