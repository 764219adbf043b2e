#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Touch.hpp"
#include "src/kit/HyperlinksButton.hpp"
#include "tests/platform/render/Swatches.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

class LinkButtonTest : public kt::KitTest {
 protected:
  // The colour of the line drawn under the title: among the rows below the middle of the title
  // that are one colour across the title's whole width, the one farthest from the background
  // (the rows at the line's edges are only partly covered). Nothing when there is none.
  static std::optional<render::Bitmap::Pixel> underline(ui::Button& button) {
    const auto shot = render::snapshotView(button, 2);
    const auto background = shot.pixel(1, 1);
    auto distance = [&](const render::Bitmap::Pixel& p) {
      return std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b);
    };
    const ui::Rect f = button.titleLabel()->frame();
    std::optional<render::Bitmap::Pixel> line;
    for (int y = static_cast<int>(f.midY() * 2); y < shot.height(); ++y) {
      const auto first = shot.pixel(static_cast<int>(f.minX() * 2) + 1, y);
      if (first == background) continue;
      bool across = true;
      for (int x = static_cast<int>(f.minX() * 2) + 1; x < static_cast<int>(f.maxX() * 2) - 1; ++x)
        across = across && shot.pixel(x, y) == first;
      if (across && (!line || distance(first) > distance(*line))) line = first;
    }
    return line;
  }
  // The corner of the title's area: the grey of a pressed link shows there, not the text; the
  // link's white otherwise.
  static render::Bitmap::Pixel titleCorner(ui::Button& button) {
    const ui::Rect f = button.titleLabel()->frame();
    return render::snapshotView(button, 2).pixel(static_cast<int>(f.minX() * 2) + 1,
                                                 static_cast<int>(f.minY() * 2) + 1);
  }
};

TEST_F(LinkButtonTest, APressedLinkGreysOnlyWhileTheFingerIsDownAndItsLineTakesTheTitleColour) {
  auto link = UIHyperlinksButton::hyperlinksButton();
  link->setFrame({20, 100, 160, 30});
  link->setTitle("忘记密码?");
  link->setTitleColor(ui::Color::rgba(0, 0, 1, 1));
  window()->addSubview(link);
  settle();
  // Drawn black until a colour is set.
  const auto atRest = underline(*link);
  ASSERT_TRUE(atRest);
  EXPECT_TRUE(rt::near(*atRest, ui::Color::black())) << +atRest->r << " " << +atRest->g << " " << +atRest->b;
  EXPECT_TRUE(rt::near(titleCorner(*link), ui::Color::white()));
  int taps = 0;
  link->addTarget(ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++taps; });

  link->touchesBegan({});
  EXPECT_TRUE(link->isHighlight());
  EXPECT_TRUE(rt::near(titleCorner(*link), ui::Color::fromWhite(0.5)));
  link->touchesCancelled({});
  EXPECT_FALSE(link->isHighlight());
  EXPECT_TRUE(rt::near(titleCorner(*link), ui::Color::white()));

  // A whole tap still reaches the button's own action; the line is in the title's blue now.
  ASSERT_TRUE(zt::tap(link));
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(link->isHighlight());
  const auto tapped = underline(*link);
  ASSERT_TRUE(tapped);
  EXPECT_TRUE(rt::near(*tapped, ui::Color::rgba(0, 0, 1, 1)))
      << +tapped->r << " " << +tapped->g << " " << +tapped->b;
}

}  // namespace
