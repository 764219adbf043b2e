#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Touch.hpp"
#include "src/kit/HyperlinksButton.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

using LinkButtonTest = kt::KitTest;

TEST_F(LinkButtonTest, APressedLinkGreysOnlyWhileTheFingerIsDown) {
  auto link = UIHyperlinksButton::hyperlinksButton();
  link->setFrame({20, 100, 160, 30});
  link->setTitle("忘记密码?");
  link->setTitleColor(ui::Color::rgba(0, 0, 1, 1));
  window()->addSubview(link);
  EXPECT_FALSE(link->lineColor().has_value());  // drawn black until a colour is set
  int taps = 0;
  link->addTarget(ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++taps; });

  link->touchesBegan({});
  EXPECT_TRUE(link->isHighlight());
  link->touchesCancelled({});
  EXPECT_FALSE(link->isHighlight());

  // A whole tap still reaches the button's own action.
  ASSERT_TRUE(zt::tap(link));
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(link->isHighlight());
  EXPECT_TRUE(link->lineColor().has_value());
}

}  // namespace
