/*
 * Drives buttons, switches, sliders, page controls and gesture recognizers with simulated touches,
 * and checks the events, state, colours and frames of these and of tab bars and bar items. watch()
 * hooks the events of a control to one list of names in the fixture, so watched controls share it
 * and a test clears it between steps. A view is added to the window before touches are sent to it.
 * Checks of title and image frames come after layoutIfNeeded(), which puts the subviews in their
 * places.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/PageControl.hpp"
#include "platform/ui/ProgressView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Switch.hpp"
#include "platform/ui/TabBar.hpp"
#include "platform/ui/TabBarButton.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::ControlEvent;
using ui::ControlState;
using ui::Rect;

class ControlsTest : public zt::UiTest {
 protected:
  // Records the events of a control by name.
  void watch(ui::Control& control) {
    const std::pair<unsigned, const char*> names[] = {{ControlEvent::TouchDown, "down"},
                                                      {ControlEvent::TouchDragInside, "drag-in"},
                                                      {ControlEvent::TouchDragOutside, "drag-out"},
                                                      {ControlEvent::TouchDragExit, "exit"},
                                                      {ControlEvent::TouchUpInside, "up-in"},
                                                      {ControlEvent::TouchUpOutside, "up-out"},
                                                      {ControlEvent::TouchCancel, "cancel"},
                                                      {ControlEvent::ValueChanged, "value"}};
    // The handler keeps its own copy of the name and a pointer to the fixture, so a watched
    // control must not fire after the test object is gone.
    for (auto [event, name] : names)
      control.addTarget(event, [this, name = std::string(name)](ui::Control&) { events.push_back(name); });
  }
  std::vector<std::string> events;
};

TEST_F(ControlsTest, AButtonTurnsTouchesIntoEvents) {
  auto button = std::make_shared<ui::Button>(Rect{20, 20, 100, 44});
  window()->addSubview(button);
  watch(*button);
  bool highlightedWhileDown = false;
  // The flag is read inside the handler, so the highlight must be set before TouchDown is sent.
  button->addTarget(ControlEvent::TouchDown,
                    [&](ui::Control& c) { highlightedWhileDown = c.isHighlighted(); });

  ASSERT_TRUE(zt::tap(button));
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up-in"}));
  EXPECT_TRUE(highlightedWhileDown);
  EXPECT_FALSE(button->isHighlighted());

  // Dragged far away and let go: up outside.
  events.clear();
  window()->sendTouch(ui::TouchPhase::Began, {70, 42});
  // A single move from the centre to a far point gives both drag-out and exit, with no drag-in
  // before them.
  window()->sendTouch(ui::TouchPhase::Moved, {300, 400});
  window()->sendTouch(ui::TouchPhase::Ended, {300, 400});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "drag-out", "exit", "up-out"}));

  // A disabled button hears nothing; an action removed is not called again.
  events.clear();
  button->setEnabled(false);
  zt::tap(button);
  EXPECT_TRUE(events.empty());
  button->setEnabled(true);
  int count = 0;
  // The id from addTarget is the handle for taking the action off again; of the two taps that
  // follow, the second must not count.
  int id = button->addTarget(ControlEvent::TouchUpInside, [&](ui::Control&) { ++count; });
  zt::tap(button);
  button->removeTarget(id);
  zt::tap(button);
  EXPECT_EQ(count, 1);
}

TEST_F(ControlsTest, AButtonShowsTheValuesOfItsState) {
  auto button = std::make_shared<ui::Button>(Rect{0, 0, 120, 40});
  button->setTitle("全部清空");
  button->setTitle("已选", ControlState::Selected);
  button->setTitleColor(ui::Color::gray());
  button->setTitleColor(ui::Color::red(), ControlState::Highlighted);
  struct Case {
    unsigned state;
    const char* title;
    ui::Color color;
  };
  // States are bit masks. Selected | Highlighted has no entry of its own: the title comes from
  // Selected, but the red of Highlighted is not used and the colour falls back to the gray of
  // Normal.
  const Case cases[] = {
      {ControlState::Normal, "全部清空", ui::Color::gray()},
      {ControlState::Highlighted, "全部清空", ui::Color::red()},
      {ControlState::Selected, "已选", ui::Color::gray()},
      {ControlState::Selected | ControlState::Highlighted, "已选", ui::Color::gray()},
      {ControlState::Disabled, "全部清空", ui::Color::gray()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(button->titleForState(c.state), c.title) << c.state;
    EXPECT_EQ(button->titleColorForState(c.state), c.color) << c.state;
  }
  button->setSelected(true);
  EXPECT_EQ(button->titleLabel()->text(), "已选");
  EXPECT_EQ(zt::textOf(*button), "已选");

  // Image and title share the content area, centred.
  auto image = ui::Image::fromPixels(20, 10, std::vector<std::uint8_t>(20 * 10 * 4, 255));
  button->setImage(image);
  button->setContentEdgeInsets({0, 10, 0, 0});
  button->layoutIfNeeded();
  Rect img = button->imageView()->frame(), title = button->titleLabel()->frame();
  EXPECT_EQ(img.size, (ui::Size{20, 10}));
  EXPECT_DOUBLE_EQ(title.x(), img.maxX());
  // The left inset of 10 leaves 110 points, and the space before the image equals the space after
  // the title. With a title 40 wide the pair takes 60, so 25 remain on either side and the image
  // starts at 35.
  EXPECT_NEAR((img.x() - 10) - (120 - title.maxX()), 0, 1e-9);
  EXPECT_DOUBLE_EQ(img.midY(), 20);
}

// A system button draws its title in its tint: one set after the title, one its bar gives it
// later, and the one of the bar it moves into.
TEST_F(ControlsTest, ASystemButtonTitleFollowsItsTint) {
  const ui::Color blue = ui::Color::rgba(0, 122 / 255.0, 1);
  const ui::Color red = ui::Color::rgba(0.937, 0, 0.259);
  auto own = std::make_shared<ui::BarButtonItem>("使用规则", ui::BarButtonItemStyle::Plain, nullptr);
  own->setTintColor(red);
  auto plain = std::make_shared<ui::BarButtonItem>("编辑", ui::BarButtonItemStyle::Plain, nullptr);
  // The cast is unchecked: it relies on an item made from a title having a Button as its view.
  auto label = [](const std::shared_ptr<ui::BarButtonItem>& item) {
    return std::static_pointer_cast<ui::Button>(item->view())->titleLabel()->textColor();
  };
  EXPECT_EQ(label(own), red);
  EXPECT_EQ(label(plain), blue);

  auto bar = std::make_shared<ui::View>(Rect{0, 0, 320, 44});
  bar->setTintColor(ui::Color::green());
  bar->addSubview(own->view());
  bar->addSubview(plain->view());
  EXPECT_EQ(label(own), red) << "its own tint wins";
  EXPECT_EQ(label(plain), ui::Color::green()) << "the bar's tint, taken as it moves in";
  bar->setTintColor(ui::Color::gray());
  EXPECT_EQ(label(plain), ui::Color::gray()) << "the bar's tint, changed later";
  // An empty optional drops the item's own tint, so it takes the current gray of the bar at once.
  own->setTintColor(std::nullopt);
  EXPECT_EQ(label(own), ui::Color::gray());

  // A custom button keeps the colours it was given.
  auto custom = std::make_shared<ui::Button>(Rect{0, 0, 60, 30});
  custom->setTitle("复制");
  custom->setTitleColor(ui::Color::red());
  bar->addSubview(custom);
  EXPECT_EQ(custom->titleLabel()->textColor(), ui::Color::red());
}

TEST_F(ControlsTest, ValueControlsReportChangesMadeByTheUser) {
  auto toggle = std::make_shared<ui::Switch>(Rect{10, 10, 1, 1});
  window()->addSubview(toggle);
  watch(*toggle);
  EXPECT_EQ(toggle->bounds().size, ui::Switch::kSize);
  toggle->setOn(true);  // by the program: no event
  EXPECT_TRUE(events.empty());
  zt::tap(toggle);
  EXPECT_FALSE(toggle->isOn());
  // The change of value is reported before up-in. The tap turns the switch off, because the
  // program had just turned it on.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "value", "up-in"}));

  events.clear();
  auto slider = std::make_shared<ui::Slider>(Rect{0, 100, 228, 30});
  slider->setMaximumValue(100);
  window()->addSubview(slider);
  watch(*slider);
  // From the thumb at 0 to the far end.
  zt::drag(slider, {14, 15}, {214, 15}, 4);
  // The centre of the thumb travels from 14 to 214 in the slider's own coordinates, 200 points for
  // the values 0 to 100. Each of the four drag steps reports a value.
  EXPECT_DOUBLE_EQ(slider->value(), 100);
  EXPECT_EQ(std::count(events.begin(), events.end(), "value"), 4);
  events.clear();
  // With continuous off, the whole drag reports its value once. Ending at 114 gives (114 - 14) /
  // 200 * 100 = 50.
  slider->continuous = false;
  zt::drag(slider, {214, 15}, {114, 15}, 4);
  EXPECT_DOUBLE_EQ(slider->value(), 50);
  EXPECT_EQ(std::count(events.begin(), events.end(), "value"), 1);
  slider->setValue(1000);
  EXPECT_DOUBLE_EQ(slider->value(), 100);

  events.clear();
  auto pages = std::make_shared<ui::PageControl>(Rect{0, 200, 100, 37});
  pages->setNumberOfPages(3);
  window()->addSubview(pages);
  watch(*pages);
  // Observers of the current page hear taps, code and a shrinking page count alike.
  std::vector<std::pair<int, int>> turns;
  pages->currentPageChanges().add([&](int old, int now) { turns.emplace_back(old, now); });
  // A tap in the right part turns one page forward, and one in the left part turns one back. From
  // page 0 the first two taps reach page 2; the third finds no further page and reports nothing.
  zt::tapAt(*window(), {80, 210});
  zt::tapAt(*window(), {80, 210});
  zt::tapAt(*window(), {80, 210});
  EXPECT_EQ(pages->currentPage(), 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "value"), 2);
  zt::tapAt(*window(), {10, 210});
  EXPECT_EQ(pages->currentPage(), 1);
  // A page past the end is limited to the last index, 2. Shrinking to one page below then pulls
  // the current page from 2 to 0, which gives the last entry in turns.
  pages->setCurrentPage(9);
  EXPECT_EQ(pages->currentPage(), 2);
  pages->setNumberOfPages(1);
  EXPECT_EQ(turns, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 1}, {1, 2}, {2, 0}}));
}

TEST_F(ControlsTest, ProgressAndActivityViewsKeepTheirState) {
  ui::ProgressView bar;
  // Progress is limited to the range 0 to 1, so 1.7 gives 1 and -1 gives 0.
  bar.setProgress(1.7);
  EXPECT_EQ(bar.progress(), 1);
  bar.setProgress(-1);
  EXPECT_EQ(bar.progress(), 0);

  ui::ActivityIndicatorView spinner(ui::ActivityIndicatorView::Style::WhiteLarge);
  EXPECT_EQ(spinner.bounds().size, (ui::Size{37, 37}));
  // A spinner starts stopped, and a stopped one is hidden while the hidesWhenStopped setting is
  // on. Turning it off shows the spinner at once, without another start.
  EXPECT_TRUE(spinner.isHidden());
  spinner.startAnimating();
  EXPECT_TRUE(spinner.isAnimating());
  EXPECT_FALSE(spinner.isHidden());
  spinner.stopAnimating();
  EXPECT_TRUE(spinner.isHidden());
  spinner.setHidesWhenStopped(false);
  EXPECT_FALSE(spinner.isHidden());
}

TEST_F(ControlsTest, ATapRecognizerAroundAControlLeavesTheControlItsTaps) {
  auto panel = std::make_shared<ui::View>(Rect{0, 0, 320, 300});
  auto button = std::make_shared<ui::Button>(Rect{10, 10, 100, 44});
  panel->addSubview(button);
  window()->addSubview(panel);
  int panelTaps = 0, buttonTaps = 0;
  // The recognizer sits on the parent, so a tap on the button lies within the area of both; the
  // button has to win.
  panel->addGestureRecognizer(
      std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++panelTaps; }));
  button->addTarget(ControlEvent::TouchUpInside, [&](ui::Control&) { ++buttonTaps; });
  zt::tap(button);
  EXPECT_EQ(buttonTaps, 1);
  EXPECT_EQ(panelTaps, 0);
  zt::tapAt(*window(), {200, 200});
  EXPECT_EQ(panelTaps, 1);
}

TEST_F(ControlsTest, ATabStandsItsPictureAboveItsTitle) {
  auto picture = ui::Image::fromPixels(25, 25, std::vector<std::uint8_t>(25 * 25 * 4, 255));
  auto tall = ui::Image::fromPixels(30, 60, std::vector<std::uint8_t>(30 * 60 * 4, 255));
  auto bar = ui::make<ui::TabBar>(Rect{0, 0, 320, ui::TabBar::kHeight});
  bar->setItems({std::make_shared<ui::TabBarItem>("首页", picture), std::make_shared<ui::TabBarItem>("下载"),
                 std::make_shared<ui::TabBarItem>("我的频道", tall)});
  window()->addSubview(bar);
  bar->layoutIfNeeded();
  // The three tabs have a picture that fits, no picture, and one that is too tall, and the same
  // title line is required of them.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto tab = bar->buttonAt(i);
    tab->layoutIfNeeded();
    Rect title = tab->titleLabel()->frame(), image = tab->imageView()->frame();
    EXPECT_NEAR(title.midX(), tab->bounds().midX(), 0.5);
    EXPECT_GT(title.width(), 0);
    // The title sits on the bottom line whether or not the tab has a picture.
    EXPECT_NEAR(title.maxY(), ui::TabBar::kHeight - ui::TabBarButton::kTitleBottomMargin, 0.01);
    if (i == 1) continue;
    EXPECT_NEAR(image.midX(), tab->bounds().midX(), 0.5);
    EXPECT_GE(image.y(), 0);
    EXPECT_LE(image.maxY(), title.y());
  }
  EXPECT_EQ(bar->buttonAt(0)->imageView()->frame().size, (ui::Size{25, 25}));
  // Too tall for the room above the title: shrunk, keeping its shape.
  Rect shrunk = bar->buttonAt(2)->imageView()->frame();
  // A picture of 30 by 60 is twice as high as wide. y near 0 shows that the shrunk one still uses
  // the room up to the top edge.
  EXPECT_NEAR(shrunk.height(), 2 * shrunk.width(), 0.01);
  EXPECT_NEAR(shrunk.y(), 0, 0.01);
}

// An item's own title colours and offset win over the bar's grey and tint, and follow the
// selection and later changes of the item.
TEST_F(ControlsTest, ATabItemNamesItsTitleColoursAndOffset) {
  auto bar = ui::make<ui::TabBar>(Rect{0, 0, 320, ui::TabBar::kHeight});
  auto plain = std::make_shared<ui::TabBarItem>("首页");
  auto own = std::make_shared<ui::TabBarItem>("规则");
  const auto pink = ui::Color::rgba(0.878, 0, 0.286, 1);
  // Colours are kept per state: pink while selected, white otherwise. The plain item has none and
  // so shows the defaults of the bar.
  own->setTitleTextColor(pink, ui::ControlState::Selected);
  own->setTitleTextColor(ui::Color::white(), ui::ControlState::Normal);
  own->setTitlePositionAdjustment({0, -2});
  bar->setTintColor(ui::Color::red());
  bar->setItems({plain, own});
  bar->setSelectedIndex(0);
  window()->addSubview(bar);
  bar->layoutIfNeeded();
  // These buttons are held across the changes below, so the bar must update them in place rather
  // than replace them.
  auto first = bar->buttonAt(0), second = bar->buttonAt(1);
  EXPECT_EQ(first->titleLabel()->textColor(), ui::Color::red()) << "selected without a colour of its own: the tint";
  EXPECT_EQ(second->titleLabel()->textColor(), ui::Color::white());
  bar->setSelectedIndex(1);
  bar->layoutIfNeeded();
  EXPECT_EQ(second->titleLabel()->textColor(), pink);
  EXPECT_EQ(first->titleLabel()->textColor(), ui::Color::gray());
  second->layoutIfNeeded();
  first->layoutIfNeeded();
  // y grows downwards, so the offset of -2 puts this title two points above the other.
  EXPECT_NEAR(second->titleLabel()->frame().maxY(), first->titleLabel()->frame().maxY() - 2, 0.01);
  // Without a Selected colour the title goes to the tint of the bar, not to the item's own white
  // for Normal.
  own->setTitleTextColor(std::nullopt, ui::ControlState::Selected);
  bar->layoutIfNeeded();
  EXPECT_EQ(second->titleLabel()->textColor(), ui::Color::red());
}

}  // namespace
