#include <gtest/gtest.h>

#include "platform/render/DesktopInput.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/PanGestureRecognizer.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/SearchBar.hpp"
#include "platform/ui/TextField.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::ControlEvent;
using ui::GestureState;

class DesktopInputTest : public zt::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    useManualClock();
    button_ = std::make_shared<ui::Button>(ui::Rect{20, 20, 100, 40});
    button_->addTarget(ControlEvent::TouchUpInside, [this](ui::Control&) { ++taps_; });
    button_->addTarget(ControlEvent::TouchCancel, [this](ui::Control&) { ++cancels_; });
    window()->addSubview(button_);
  }

  std::shared_ptr<ui::Button> button_;
  int taps_ = 0, cancels_ = 0;
  render::DesktopInput input_;
};

TEST_F(DesktopInputTest, TheLeftButtonIsOneFinger) {
  input_.pointerDown({30, 30});
  EXPECT_TRUE(button_->isHighlighted());
  input_.pointerMoved({40, 35});
  input_.pointerUp({40, 35});
  EXPECT_EQ(taps_, 1);
  EXPECT_FALSE(input_.isPressed());

  // Dragged far away and let go there: no tap.
  input_.pointerDown({30, 30});
  input_.pointerMoved({300, 500});
  input_.pointerUp({300, 500});
  EXPECT_EQ(taps_, 1);

  // The window lost the pointer while pressed.
  input_.pointerDown({30, 30});
  input_.pointerCancelled();
  input_.pointerUp({30, 30});
  EXPECT_EQ(taps_, 1);
  EXPECT_EQ(cancels_, 1);
  EXPECT_FALSE(button_->isHighlighted());
}

TEST_F(DesktopInputTest, TheWheelDragsTheContentAndNeverTaps) {
  auto content = std::make_shared<ui::View>(ui::Rect{0, 100, 320, 300});
  window()->addSubview(content);
  std::vector<GestureState> states;
  std::vector<ui::Point> translations;
  auto pan = std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& g) {
    states.push_back(g.state());
    translations.push_back(static_cast<ui::PanGestureRecognizer&>(g).translationIn(nullptr));
  });
  content->addGestureRecognizer(pan);

  // Two steps away from the user: the content follows the wheel down.
  input_.wheel({100, 200}, 0, render::DesktopInput::kWheelStep);
  advance(0.05);
  input_.wheel({100, 200}, 0, render::DesktopInput::kWheelStep);
  input_.tick(fnd::Clock::nowSeconds() + 0.05);
  EXPECT_TRUE(input_.isWheeling());
  input_.tick(fnd::Clock::nowSeconds() + render::DesktopInput::kWheelPause);
  EXPECT_FALSE(input_.isWheeling());
  EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Changed,
                                               GestureState::Changed, GestureState::Cancelled}));
  ASSERT_GE(translations.size(), 3u);
  EXPECT_EQ(translations[2], (ui::Point{0, 80}));

  // One step over a button is no tap, and a press ends the turn of the wheel first.
  input_.wheel({30, 30}, 0, -10);
  EXPECT_TRUE(input_.isWheeling());
  input_.pointerDown({200, 300});
  EXPECT_FALSE(input_.isWheeling());
  input_.pointerUp({200, 300});
  EXPECT_EQ(taps_, 0);
  // While the finger is down the wheel does nothing.
  input_.pointerDown({200, 300});
  input_.wheel({200, 300}, 0, 40);
  EXPECT_FALSE(input_.isWheeling());
}

TEST_F(DesktopInputTest, TheWheelScrollsAScrollViewAndItStaysThere) {
  auto scroll = ui::make<ui::ScrollView>(ui::Rect{0, 100, 320, 300});
  scroll->setContentSize({320, 2000});
  scroll->setContentOffset({0, 300});
  window()->addSubview(scroll);

  // Away from the user shows what is above; towards shows what is below.
  input_.wheel({100, 200}, 0, 2 * render::DesktopInput::kWheelStep);
  advance(render::DesktopInput::kWheelPause + 0.01);
  input_.tick(fnd::Clock::nowSeconds());
  advance(1);
  EXPECT_EQ(scroll->contentOffset().y, 300 - 2 * render::DesktopInput::kWheelStep);
  input_.wheel({100, 200}, 0, -render::DesktopInput::kWheelStep);
  advance(render::DesktopInput::kWheelPause + 0.01);
  input_.tick(fnd::Clock::nowSeconds());
  advance(1);
  EXPECT_EQ(scroll->contentOffset().y, 300 - render::DesktopInput::kWheelStep);
  EXPECT_FALSE(input_.isWheeling());
  EXPECT_FALSE(scroll->isDragging());
  EXPECT_FALSE(fnd::RunLoop::main().tracking());
}

TEST_F(DesktopInputTest, TypingGoesToTheFirstResponder) {
  auto field = std::make_shared<ui::TextField>(ui::Rect{20, 100, 200, 30});
  window()->addSubview(field);
  int returns = 0;
  field->addTarget(ControlEvent::EditingDidEndOnExit, [&](ui::Control&) { ++returns; });
  EXPECT_FALSE(input_.text("x"));  // nobody takes it yet

  input_.pointerDown({30, 110});
  input_.pointerUp({30, 110});
  ASSERT_TRUE(field->isFirstResponder());
  EXPECT_TRUE(input_.text("ne"));
  EXPECT_TRUE(input_.text("视w"));
  EXPECT_TRUE(input_.backspace());
  EXPECT_EQ(field->text(), "ne视");
  EXPECT_TRUE(input_.enter());
  EXPECT_EQ(returns, 1);
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_FALSE(input_.backspace());
}

// A search bar's field takes a click, the typing and Return as any field; the bar reports each,
// and Return leaves the field editing for its owner to decide.
TEST_F(DesktopInputTest, ASearchBarTakesClicksTypingAndReturn) {
  auto bar = ui::make<ui::SearchBar>(ui::Rect{0, 100, 320, ui::SearchBar::kHeight});
  bar->setPlaceholder("搜索");
  window()->addSubview(bar);
  std::vector<std::string> events;
  bar->textDidBeginEditing = [&](ui::SearchBar& b) { events.push_back("begin " + b.text()); };
  bar->textDidEndEditing = [&](ui::SearchBar& b) { events.push_back("end " + b.text()); };
  bar->textDidChange = [&](ui::SearchBar&, const std::string& text) { events.push_back("change " + text); };
  bar->searchButtonClicked = [&](ui::SearchBar& b) { events.push_back("search " + b.text()); };
  bar->setText("old");
  bar->setText("");
  EXPECT_TRUE(events.empty()) << "text set by the program reports nothing";

  input_.pointerDown({60, 122});
  input_.pointerUp({60, 122});
  ASSERT_TRUE(bar->isEditing());
  EXPECT_TRUE(input_.text("海"));
  EXPECT_TRUE(input_.text("岛"));
  EXPECT_TRUE(input_.backspace());
  EXPECT_TRUE(input_.enter());
  EXPECT_TRUE(bar->isEditing());
  bar->endEditing(true);
  EXPECT_EQ(events, (std::vector<std::string>{"begin ", "change 海", "change 海岛", "change 海", "search 海",
                                              "end 海"}));
  // The field leaves room at its left for the glass the bar draws.
  const auto& field = bar->textField();
  EXPECT_GE(field->textRectForBounds(field->bounds()).x(), ui::SearchBar::kGlassRoom);
}

}  // namespace
