// The HUD front on the manual clock: what each show puts where, what it replaces, and when it goes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/NSStringBpToast.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using Mode = ui::ProgressHUD::Mode;

class HudFrontTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    useManualClock();
    view = std::make_shared<ui::View>(ui::Rect{0, 100, 320, 200});
    // The child gives the view a sibling for the HUD, so the later check that the HUD is the
    // topmost subview means something.
    view->addSubview(std::make_shared<ui::View>(ui::Rect{0, 0, 50, 50}));
    window()->addSubview(view);
  }
  std::vector<std::shared_ptr<ui::ProgressHUD>> windowHuds() const {
    return ui::ProgressHUD::allHUDsForView(window());
  }
  std::vector<std::shared_ptr<ui::ProgressHUD>> viewHuds() const {
    return ui::ProgressHUD::allHUDsForView(view);
  }
  // Gives the text only when exactly one HUD is up, and otherwise a count such as "<2 HUDs>". One
  // comparison thus checks both the text and that nothing else is shown.
  std::string windowText() const {
    auto huds = windowHuds();
    return huds.size() == 1 ? huds[0]->labelText() : "<" + std::to_string(huds.size()) + " HUDs>";
  }

  ui::ViewRef view;
};

TEST_F(HudFrontTest, AWindowHudReplacesTheOnesShownAndKeepsItsTime) {
  ZEVOAlertView::showZVHudWithBody("加载中");
  EXPECT_EQ(windowText(), "加载中");
  EXPECT_EQ(windowHuds()[0]->mode(), Mode::Indeterminate);

  ZEVOAlertView::showZVHudWithBody("完成", 5, 2.0);
  EXPECT_EQ(windowText(), "完成") << "the waiting HUD is gone";
  EXPECT_EQ(windowHuds()[0]->mode(), Mode::Text);
  // The two steps bracket the delay of 2.0 s: the HUD is still there at 1.99 s and gone at 2.01 s.
  // The manual clock makes such narrow margins reliable.
  advance(1.99);
  EXPECT_EQ(windowHuds().size(), 1u);
  advance(0.02);
  EXPECT_TRUE(windowHuds().empty());

  ZEVOAlertView::showZVHudWithBody("带颜色", 0, ui::Color::red(), 0);
  ASSERT_EQ(windowHuds().size(), 1u);
  EXPECT_EQ(windowHuds()[0]->color(), ui::Color::red());
  advance(60);
  EXPECT_EQ(windowHuds().size(), 1u) << "a delay of 0 keeps the HUD";
  // Hiding without animation takes the HUD away at once, so the next line can check without
  // advancing the clock.
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
  EXPECT_TRUE(windowHuds().empty());
}

TEST_F(HudFrontTest, TextArgumentsOfTheWindowHud) {
  struct Case {
    const char* name;
    TextArg body;
    std::string shown;  // "" when the earlier HUD must stay untouched
  };
  // Empty and absent texts leave the window alone, whereas a JSON null, as a reply may carry,
  // shows the data error message. The in-view form treats an absent text differently, as a later
  // test shows.
  const Case cases[] = {
      {"empty text", "", ""},
      {"no text", std::nullopt, ""},
      {"the JSON null value", fnd::Json(nullptr), "数据错误"},
      {"text from a reply", fnd::Json("来自服务器"), "来自服务器"},
      {"plain text", "好的", "好的"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The earlier HUD has a delay of 0 and stays until replaced, so finding its text afterwards
    // proves that the second call did nothing.
    ZEVOAlertView::showZVHudWithBody("之前", 5, 0.0);
    ZEVOAlertView::showZVHudWithBody(c.body, 5, 1.0);
    EXPECT_EQ(windowText(), c.shown.empty() ? "之前" : c.shown);
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
  }
}

// Just 3, 4 and 5 pick a mode of their own; the other numbers tried, including -1 and those above
// 5, give the indeterminate spinner. Nothing is hidden between rounds, since each HUD replaces the
// one before.
TEST_F(HudFrontTest, ModeNumbersPickTheHudsMode) {
  const std::pair<int, Mode> cases[] = {
      {0, Mode::Indeterminate},      {1, Mode::Indeterminate}, {2, Mode::Indeterminate},
      {3, Mode::AnnularDeterminate}, {4, Mode::CustomView},    {5, Mode::Text},
      {6, Mode::Indeterminate},      {7, Mode::Indeterminate}, {-1, Mode::Indeterminate}};
  for (auto [number, mode] : cases) {
    EXPECT_EQ(ZEVOAlertView::swithType(number), mode) << number;
    ZEVOAlertView::showZVHudWithBody("x", number);
    EXPECT_EQ(windowHuds().at(0)->mode(), mode) << number;
  }
}

TEST_F(HudFrontTest, AToastIsATaggedTextHudForOneAndAQuarterSeconds) {
  ZEVOAlertView::showZVHudWithBody("加载中");
  NSStringBpToast::makeToast("已收藏");
  auto huds = windowHuds();
  ASSERT_EQ(huds.size(), 1u) << "the toast hides the window's HUDs first";
  EXPECT_EQ(huds[0]->labelText(), "已收藏");
  EXPECT_EQ(huds[0]->mode(), Mode::Text);
  EXPECT_EQ(huds[0]->tag(), 999);
  EXPECT_EQ(huds[0]->layer().zPosition, 999.0);

  advance(1.0);
  NSStringBpToast::makeToast("第二条");
  EXPECT_EQ(windowText(), "第二条") << "the second toast replaces the first at once";
  // The first toast was due to go 0.25 s after the second appeared. Finding the second still up at
  // 1.24 s shows that the first one's timer does not take its successor away.
  advance(1.24);
  EXPECT_EQ(windowText(), "第二条") << "and keeps its own 1.25 s";
  advance(0.02);
  EXPECT_TRUE(windowHuds().empty());

  NSStringBpToast::makeToastOnView("在视图上", view);
  ASSERT_EQ(viewHuds().size(), 1u);
  EXPECT_EQ(viewHuds()[0]->tag(), 999);
  advance(1.26);
  EXPECT_TRUE(viewHuds().empty());
}

TEST_F(HudFrontTest, AnEmptyToastStillHidesTheWindowsHuds) {
  ZEVOAlertView::showZVHudWithBody("加载中");
  // A toast hides the HUDs before it looks at its text, so an empty one clears the window. The
  // plain window HUD, given an empty text, leaves the earlier one standing.
  NSStringBpToast::makeToast("");
  EXPECT_TRUE(windowHuds().empty());

  ZEVOAlertView::showZVHudWithBody("加载中");
  NSErrorBpExtension::makeToast(ServiceError{"d", 3, "", nullptr});
  EXPECT_TRUE(windowHuds().empty()) << "an error without a description shows nothing";

  ZEVOAlertView::showZVHudWithBody("加载中");
  // Without an error the call stops before the hiding step, unlike an error whose description is
  // empty.
  NSErrorBpExtension::makeToast(std::nullopt);
  EXPECT_EQ(windowText(), "加载中") << "no error at all does nothing";

  NSErrorBpExtension::makeToast(NSErrorBpExtension::errorWithCode(5, "服务器忙"));
  EXPECT_EQ(windowText(), "服务器忙");
}

TEST_F(HudFrontTest, InViewHudsSitAboveTheirSiblingsAndKeepTheirDelay) {
  ZEVOAlertView::showZVHudWithBody("窗口上的");
  ZEVOAlertView::showZVHudWithBody("稍等", view);
  EXPECT_TRUE(windowHuds().empty()) << "an in-view HUD hides the window's too";
  ASSERT_EQ(viewHuds().size(), 1u);
  auto hud = viewHuds()[0];
  EXPECT_EQ(hud->labelText(), "稍等");
  EXPECT_EQ(hud->mode(), Mode::Indeterminate);
  EXPECT_EQ(hud->layer().zPosition, 999.0);
  // The HUD is raised in two ways, as the last subview and by its layer's z position.
  EXPECT_EQ(view->subviews().back(), hud);
  advance(0.99);
  EXPECT_EQ(viewHuds().size(), 1u);
  advance(0.02);
  EXPECT_TRUE(viewHuds().empty()) << "the two-argument form lasts 1.0 s";

  ZEVOAlertView::showZVHudWithBodyHideAfter("五秒", view, 5.0);
  advance(4.9);
  EXPECT_EQ(viewHuds().size(), 1u) << "the given delay holds, not 1.0 s";
  advance(0.2);
  EXPECT_TRUE(viewHuds().empty());

  // The timed form always goes: without a delay it takes the usual 1.0 s.
  for (double delay : {0.0, -3.0, std::nan("")}) {
    // Zero, a negative number and NaN all fall back to 1.0 s. NaN is worth its own case because
    // every ordered comparison with it is false, so a check like delay <= 0 would let it through.
    ZEVOAlertView::showZVHudWithBodyHideAfter("无延时", view, delay);
    advance(0.99);
    EXPECT_EQ(viewHuds().size(), 1u) << delay;
    advance(0.02);
    EXPECT_TRUE(viewHuds().empty()) << delay;
  }

  // Here an absent text shows the data error message, while on the window it shows nothing. A
  // delay of 0 in this form keeps the HUD until it is hidden or replaced, as the 60 s below
  // confirm; the timed form above does not.
  ZEVOAlertView::showZVHudWithBody(std::nullopt, view, 0);
  ASSERT_EQ(viewHuds().size(), 1u);
  EXPECT_EQ(viewHuds()[0]->labelText(), "数据错误");
  ZEVOAlertView::showZVHudWithBody("新的", view, 0);
  ASSERT_EQ(viewHuds().size(), 1u) << "a new in-view HUD replaces the old one";
  advance(60);
  EXPECT_EQ(viewHuds().size(), 1u);
  ZEVOAlertView::hideAllHudViewInview(view, false);
  EXPECT_TRUE(viewHuds().empty());

  // Without a view there is nowhere to put the HUD, and the call must not fall back to the window.
  ZEVOAlertView::showZVHudWithBody("无处", nullptr, 0, 1.0);
  EXPECT_TRUE(windowHuds().empty());
}

// One message at a time: whatever the front shows next, on the window or on any view, takes
// the place of every HUD it showed before (a screen's toast and the window HUD of the same
// failure never overlap).
TEST_F(HudFrontTest, OneMessageAtATimeWhereverItIsShown) {
  // A third place to show HUDs, so that a pair can use two different views and not just the window
  // and one view.
  auto other = std::make_shared<ui::View>(ui::Rect{0, 300, 320, 100});
  window()->addSubview(other);
  // Sums the HUDs of the window and both views, so one left behind in any of them makes the count
  // 2.
  auto shownCount = [&] {
    std::size_t n = windowHuds().size() + viewHuds().size() + ui::ProgressHUD::allHUDsForView(other).size();
    return n;
  };
  using Show = std::function<void()>;
  const std::vector<std::pair<const char*, Show>> shows = {
      {"window HUD", [] { ZEVOAlertView::showZVHudWithBody("窗口", 5, 1.0); }},
      {"toast on a view", [&] { NSStringBpToast::makeToastOnView("视图提示", view); }},
      {"toast on the window", [] { NSStringBpToast::makeToast("窗口提示"); }},
      {"in-view HUD", [&] { ZEVOAlertView::showZVHudWithBody("另一视图", other, 5, 1.0); }},
      {"spinner in a view", [&] { ZEVOAlertView::showZVHudWithBody("加载中", view, 0); }},
  };
  // All 25 ordered pairs are tried, including each form after itself. The clock does not move
  // between the two shows, so the first can go only because the second replaced it, not because
  // its time ran out.
  for (const auto& [first, showFirst] : shows)
    for (const auto& [second, showSecond] : shows) {
      SCOPED_TRACE(std::string(first) + " then " + second);
      showFirst();
      showSecond();
      EXPECT_EQ(shownCount(), 1u);
      // The window's hiding call has to reach HUDs in the views as well, otherwise the count would
      // stay at 1 for the in-view forms.
      ZEVOAlertView::hideAllHudViewWithAnimated(false);
      EXPECT_EQ(shownCount(), 0u);
    }
}

// A message longer than a line wraps inside its box, on the window and in a narrow view alike,
// and is shown whole.
TEST_F(HudFrontTest, LongMessagesWrapAndShowWhole) {
  const std::string hint = "您当前正在通过WLAN访问悦瞳4G客户端";
  const std::string longer = hint + "，网络较慢时请耐心等待，图片会稍后显示";
  // Each function shows one message and returns its HUD, so the same measurements apply to a
  // window toast, a text HUD in a view and a spinner with a long label.
  for (auto show : std::vector<std::function<std::shared_ptr<ui::ProgressHUD>()>>{
           [&] {
             NSStringBpToast::makeToast(longer);
             return windowHuds().at(0);
           },
           [&] {
             ZEVOAlertView::showZVHudWithBody(hint, view, 5, 1.25);
             return viewHuds().at(0);
           },
           [&] {
             ZEVOAlertView::showZVHudWithBody(longer, 0);
             return windowHuds().at(0);
           }}) {
    auto hud = show();
    // Frames are settled by layout, so it is forced before any of them is read.
    hud->layoutIfNeeded();
    const auto& label = hud->label();
    const ui::Rect box = hud->bezel()->frame();
    SCOPED_TRACE(label->text());
    EXPECT_LE(box.width(), hud->bounds().width());
    EXPECT_LE(label->frame().width(), box.width());
    // The label's lines hold the whole text at its width: two lines or more, none cut off.
    const ui::Size needed = label->sizeThatFits({label->frame().width(), 0});
    // Half a point is allowed for rounding between the measured and the laid-out height.
    EXPECT_LE(needed.height, label->frame().height() + 0.5);
    // One line would be about 1.0 line heights and two about 2.0, so 1.5 separates wrapped text
    // from a single line.
    EXPECT_GT(label->frame().height(), 1.5 * label->font().lineHeight());
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
  }
}

TEST_F(HudFrontTest, ErrorsOfTheClientsDomainNeedADescription) {
  struct Case {
    const char* name;
    TextArg desc;
    bool made;
  };
  // Only real, non-empty text makes an error. JSON null, which the window HUD turns into a
  // message, gives none here, and a number is not converted to text.
  const Case cases[] = {
      {"text", "添加失败", true},          {"absent", std::nullopt, false},    {"empty", "", false},
      {"null", fnd::Json(nullptr), false}, {"a number", fnd::Json(12), false},
  };
  for (const Case& c : cases) {
    auto error = NSErrorBpExtension::errorWithCode(-2, c.desc);
    ASSERT_EQ(error.has_value(), c.made) << c.name;
    // The checks below read the error's fields, so the cases that rightly produced none stop here.
    if (!error) continue;
    EXPECT_EQ(error->domain, "cn.wopral.error.domain");
    EXPECT_EQ(error->code, -2);
    EXPECT_EQ(error->localizedDescription, "添加失败");
    // The description is repeated in the user info under its own name, so code reading either
    // place gets the same text.
    EXPECT_EQ(error->userInfo, (fnd::Json{{"localizedDescription", "添加失败"}}));
  }
}

}  // namespace
