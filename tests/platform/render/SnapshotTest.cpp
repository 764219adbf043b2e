// Small fixed view trees drawn and compared with the reference pictures kept beside the tests.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/ActionSheet.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/PageControl.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/ProgressView.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Switch.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TextField.hpp"
#include "tests/platform/render/ReferenceImage.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/platform/render/Swatches.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::Color;
using ui::Rect;

using rt::box;

// A picture of four coloured quarters (red, green / blue, yellow), 20 x 10 pixels.
ui::ImageRef quarters() {
  // Bytes go in row by row from the top, four to a pixel (red, green, blue, alpha), so 20 x 10
  // pixels make 800 bytes.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      // Pixel (12, 7) is right and bottom, so yellow; (3, 7) is only bottom, so blue. As no two
      // quarters share a colour, a flipped, turned or shifted picture can't pass for the right
      // one.
      bool right = x >= 10, bottom = y >= 5;
      Color c = !bottom ? (right ? Color::green() : Color::red()) : (right ? Color::yellow() : Color::blue());
      rgba.insert(rgba.end(),
                  {std::uint8_t(c.r * 255), std::uint8_t(c.g * 255), std::uint8_t(c.b * 255), 255});
    }
  return ui::Image::fromPixels(20, 10, std::move(rgba));
}

// A 12 x 12 frame with a 4-pixel dark edge and a light middle, stretchable by its edges.
ui::ImageRef frameImage() {
  // Same row by row RGBA layout as in quarters(); the middle left light is the 4 x 4 block from 4
  // to 7 on both axes.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      bool edge = x < 4 || y < 4 || x >= 8 || y >= 8;
      std::uint8_t v = edge ? 60 : 220;
      rgba.insert(rgba.end(), {v, v, v, 255});
    }
  // The insets equal the width of the dark edge. Wider ones would hold some of the light middle at
  // a fixed size, narrower ones would stretch part of the edge.
  return ui::Image::fromPixels(12, 12, std::move(rgba))->resizable({4, 4, 4, 4});
}

std::shared_ptr<ui::Label> label(const Rect& frame, const std::string& text, ui::TextAlignment alignment) {
  auto l = std::make_shared<ui::Label>(frame);
  l->setText(text);
  l->setFont(ui::Font::system(13));
  l->setTextAlignment(alignment);
  // The light grey makes the label's frame visible on a white root, so the picture shows where the
  // text sits in its frame and not just the text.
  l->setBackgroundColor(Color::fromWhite(0.93));
  return l;
}

// Four rows, one of each cell style, each with another accessory.
class Rows : public ui::TableViewDataSource {
 public:
  // Must stay equal to the length of both arrays in cellForRowAtIndexPath, which are indexed by
  // the row with no range check.
  int numberOfRowsInSection(ui::TableView&, int) override { return 4; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&,
                                                           const ui::IndexPath& path) override {
    using Style = ui::TableViewCellStyle;
    using Accessory = ui::TableViewCellAccessoryType;
    const Style styles[] = {Style::Default, Style::Subtitle, Style::Value1, Style::Value2};
    const Accessory accessories[] = {Accessory::DisclosureIndicator, Accessory::Checkmark,
                                     Accessory::DetailButton, Accessory::DetailDisclosureButton};
    // The row picks both style and accessory: row 2 gives a Value1 cell with a DetailButton,
    // titled with the number 3 because titles count from 1.
    int row = path.row;
    auto cell = ui::make<ui::TableViewCell>(styles[row]);
    cell->textLabel()->setText("频道 " + std::to_string(row + 1));
    // Not every style need have a second label, so its text is set only where the cell offers one.
    if (auto detail = cell->detailTextLabel()) detail->setText("Tonight 20:00");
    cell->setAccessoryType(accessories[row]);
    return cell;
  }
};

// Runs each picture test on a clock moved by hand. What a spinner or another animation shows
// depends on the time, and with the real clock the same tree could draw differently from one run
// to the next.
class SnapshotTest : public zt::UiTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, then its clock is switched, before a test builds any view.
    UiTest::SetUp();
    useManualClock();
  }
};

TEST_F(SnapshotTest, ViewsWithColourAlphaBordersClippingAndTransforms) {
  auto root = box({0, 0, 160, 120}, Color::white());
  root->addSubview(box({10, 10, 40, 30}, Color::red()));
  // Covers the red box from (30, 20) to (50, 40) and white elsewhere, so one picture shows the
  // half-transparent blue blended over both.
  auto faded = box({30, 20, 40, 30}, Color::blue());
  faded->setAlpha(0.5);
  root->addSubview(faded);

  auto rounded = box({90, 10, 60, 40}, Color::green());
  rounded->layer().cornerRadius = 8;
  rounded->layer().borderWidth = 2;
  rounded->layer().borderColor = Color::black();
  root->addSubview(rounded);

  // A clipping view scrolled by 10 points: its child moves left and is cut at the edges.
  auto clipping = box({10, 60, 60, 50}, Color::fromWhite(0.85));
  clipping->setClipsToBounds(true);
  // With the bounds moved to x = 10, the child's left edge lands at 10 + 30 - 10 = 30 in the root
  // and its top at 60 + 20 = 80. The parent ends at 70 and 110, so 40 x 30 of the child's 60 x 60
  // points remain.
  clipping->addSubview(box({30, 20, 60, 60}, Color::orange()));
  clipping->setBounds({10, 0, 60, 50});
  root->addSubview(clipping);
  // Without clipping the child shows outside its parent.
  auto open = box({85, 60, 30, 30}, Color::fromWhite(0.7));
  // Reaches from (100, 75) to (130, 105) in the root while the parent ends at (115, 90), so 15
  // points stick out on the right and at the bottom.
  open->addSubview(box({15, 15, 30, 30}, Color::rgba(0.5, 0, 0.5)));
  root->addSubview(open);

  auto turned = box({128, 88, 20, 20}, Color::yellow());
  turned->layer().borderWidth = 1;
  // The turn is about the centre (138, 98). Half the diagonal of 20 x 20 is about 14.1 points, so
  // the corners reach about 152 and 112 and stay inside the 160 x 120 root.
  turned->setTransform(ui::Transform::rotation(M_PI / 4));
  root->addSubview(turned);
  // Added last and as large as the root: were the hidden flag ignored, the whole picture would be
  // black.
  auto hidden = box({0, 0, 160, 120}, Color::black());
  hidden->setHidden(true);
  root->addSubview(hidden);

  // At scale 2 the 160 x 120 points become 320 x 240 = 76800 pixels. The default share of 0.002
  // lets at most 153 of them differ beyond the tolerance.
  EXPECT_TRUE(zt::matchesReference(render::snapshotView(*root, 2), "views"));
}

TEST_F(SnapshotTest, LabelsWithAlignmentLinesAndTruncation) {
  auto root = box({0, 0, 200, 170}, Color::white());
  root->addSubview(label({10, 5, 180, 20}, "Zevo 视频", ui::TextAlignment::Left));
  root->addSubview(label({10, 28, 180, 20}, "Zevo 视频", ui::TextAlignment::Center));
  root->addSubview(label({10, 51, 180, 20}, "Zevo 视频", ui::TextAlignment::Right));

  const std::string longText = "The evening news, then a film about the sea";
  // The three labels start at 76, 99 and 122; the last ends at 142, clear of the shadowed label at
  // 145. Another mode in the loop would need that one moved down.
  double y = 76;
  for (auto mode : {ui::LineBreakMode::TruncateTail, ui::LineBreakMode::TruncateHead,
                    ui::LineBreakMode::TruncateMiddle}) {
    // At 100 points wide the text is far too long for one line, so each mode has to cut it, at the
    // end, the start or the middle.
    auto l = label({10, y, 100, 20}, longText, ui::TextAlignment::Left);
    l->setLineBreakMode(mode);
    root->addSubview(l);
    y += 23;
  }
  // As many lines as fit the height, the last one cut; red text under a yellow shadow.
  auto lines = label({120, 76, 70, 60}, longText, ui::TextAlignment::Left);
  // Zero means no limit on the number of lines, which leaves the 60-point height as the only
  // bound.
  lines->setNumberOfLines(0);
  lines->setLineBreakMode(ui::LineBreakMode::WordWrap);
  root->addSubview(lines);
  auto shadowed = label({10, 145, 180, 20}, "节目单", ui::TextAlignment::Center);
  shadowed->setTextColor(Color::red());
  shadowed->shadowColor = Color::yellow();
  shadowed->shadowOffset = {1, 1};
  root->addSubview(shadowed);

  EXPECT_TRUE(zt::matchesReference(render::snapshotView(*root, 2), "labels"));
}

TEST_F(SnapshotTest, ImagesPlacedByContentModeStretchedAndMissing) {
  auto root = box({0, 0, 160, 140}, Color::white());
  const ui::ContentMode modes[] = {ui::ContentMode::ScaleToFill,     ui::ContentMode::ScaleAspectFit,
                                   ui::ContentMode::ScaleAspectFill, ui::ContentMode::Center,
                                   ui::ContentMode::TopLeft,         ui::ContentMode::BottomRight};
  for (int i = 0; i < 6; ++i) {
    // Three to a row: i % 3 picks the column and the integer division i / 3 the row, so i = 4
    // lands at (60, 60). The step of 50 leaves 10 points between the 40-point views.
    auto view = std::make_shared<ui::ImageView>(Rect{10.0 + (i % 3) * 50, 10.0 + (i / 3) * 50, 40, 40});
    view->setBackgroundColor(Color::fromWhite(0.85));
    view->setImage(quarters());
    view->setContentMode(modes[i]);
    // ScaleAspectFill makes the 20 x 10 picture 80 x 40 in a 40 x 40 view, 20 points over on each
    // side. Without clipping it would paint over its neighbours.
    view->setClipsToBounds(true);
    root->addSubview(view);
  }
  auto stretched = std::make_shared<ui::Button>(Rect{10, 110, 90, 24});
  // The 90 x 24 button is larger than the 12 x 12 picture both ways: with 4-point edges kept, the
  // middle has to fill 82 x 16.
  stretched->setBackgroundImage(frameImage());
  root->addSubview(stretched);
  // A picture asked for that is not there shows a placeholder box.
  auto missing = std::make_shared<ui::ImageView>(Rect{110, 105, 40, 30});
  missing->setImageWithURL("unsupported://nowhere/picture.png");
  root->addSubview(missing);

  EXPECT_TRUE(zt::matchesReference(render::snapshotView(*root, 2), "images"));
}

TEST_F(SnapshotTest, StandardControlsAndTextFields) {
  auto root = box({0, 0, 220, 230}, Color::white());
  // This tree hangs in the window, unlike the detached ones above, because zt::type drives one of
  // its fields as a user would.
  window()->addSubview(root);

  auto system = std::make_shared<ui::Button>(Rect{10, 10, 80, 30}, ui::ButtonType::System);
  system->setTitle("Play");
  root->addSubview(system);
  auto custom = std::make_shared<ui::Button>(Rect{100, 10, 80, 30});
  custom->setTitle("OK");
  custom->setBackgroundColor(Color::rgba(0.9, 0.3, 0.1));
  custom->layer().cornerRadius = 6;
  root->addSubview(custom);

  auto on = std::make_shared<ui::Switch>(Rect{10, 50, 0, 0});
  on->setOn(true);
  root->addSubview(on);
  root->addSubview(std::make_shared<ui::Switch>(Rect{70, 50, 0, 0}));
  auto slider = std::make_shared<ui::Slider>(Rect{130, 50, 80, 31});
  slider->setValue(0.3);
  root->addSubview(slider);

  auto progress = std::make_shared<ui::ProgressView>();
  progress->setFrame({10, 92, 200, 2});
  progress->setProgress(0.6);
  root->addSubview(progress);
  auto pages = std::make_shared<ui::PageControl>(Rect{10, 100, 140, 37});
  pages->setBackgroundColor(Color::darkGray());
  pages->setNumberOfPages(5);
  // Pages count from 0, so the second of the five dots is the current one.
  pages->setCurrentPage(1);
  root->addSubview(pages);
  auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::Gray);
  // The spinner is never started, and a stopped one hides itself by default; without this line its
  // place would be empty.
  spinner->setHidesWhenStopped(false);
  spinner->setCenter({180, 118});
  root->addSubview(spinner);

  auto search = std::make_shared<ui::TextField>(Rect{10, 145, 200, 30});
  search->borderStyle = ui::TextField::BorderStyle::RoundedRect;
  search->setPlaceholder("Search programmes");
  root->addSubview(search);
  auto typing = std::make_shared<ui::TextField>(Rect{10, 185, 200, 30});
  typing->borderStyle = ui::TextField::BorderStyle::RoundedRect;
  typing->clearButtonMode = ui::TextField::ClearButtonMode::WhileEditing;
  root->addSubview(typing);
  // Typing comes last, so no later step ends the editing that the WhileEditing clear button
  // depends on. The check on the count stops the test before a picture without the text is
  // compared, or written as the new reference.
  ASSERT_EQ(zt::type(typing, "news"), 4);

  EXPECT_TRUE(zt::matchesReference(render::snapshotView(*root, 2), "controls"));
}

// Takes three pictures in one window, one popup after another. Each popup is dismissed and settled
// before the next is shown, or it would still be in the next picture.
TEST_F(SnapshotTest, AlertActionSheetAndHUDOverAScreen) {
  window()->setBackgroundColor(Color::white());
  window()->addSubview(label({20, 40, 280, 30}, "首页", ui::TextAlignment::Center));

  auto alert = ui::AlertView::make("Sign in", "Your session has ended. Sign in again to go on watching.",
                                   "Cancel", {"Sign in"});
  alert->show();
  // Lets the presentation run to its end, so that the picture holds the final state and not a step
  // of the animation.
  settle();
  EXPECT_TRUE(zt::matchesReference(render::snapshotScreen(1), "alert"));
  // Dismissed by the program and not by a tap; the picture is already taken, and only an empty
  // stage for the sheet is needed.
  alert->dismissWithClickedButtonIndex(0, false);
  settle();

  auto sheet = ui::ActionSheet::make("Share this programme", "Cancel", "Report", {"WeChat", "Weibo"});
  sheet->showInView(window());
  settle();
  EXPECT_TRUE(zt::matchesReference(render::snapshotScreen(1), "sheet"));
  sheet->dismissWithClickedButtonIndex(0, false);
  settle();

  auto hud = ui::ProgressHUD::showHUDAddedTo(window(), false);
  hud->setMode(ui::ProgressHUD::Mode::AnnularDeterminate);
  hud->setProgress(0.4);
  hud->setLabelText("Downloading");
  // The HUD is the last popup and needs no clearing away; settling gives it its layout for the
  // mode, progress and text set just before.
  settle();
  EXPECT_TRUE(zt::matchesReference(render::snapshotScreen(1), "hud"));
}

TEST_F(SnapshotTest, NavigationAndTabBarsOverATable) {
  auto list = std::make_shared<ui::ViewController>();
  list->setTitle("Channels");
  auto table = ui::make<ui::TableView>(ui::Screen::bounds());
  // The local keeps the data source alive through both pictures, whichever way the table holds it.
  auto rows = std::make_shared<Rows>();
  table->setDataSource(rows);
  list->setView(table);
  auto detail = std::make_shared<ui::ViewController>();
  detail->setTitle("节目");
  detail->view()->setBackgroundColor(Color::white());
  auto navigation = ui::make<ui::NavigationController>(list);
  // One tab has a picture and the other only a title with a badge, so the bar is drawn with both
  // kinds of item.
  navigation->setTabBarItem(std::make_shared<ui::TabBarItem>("首页", quarters()));
  auto other = std::make_shared<ui::ViewController>();
  other->setTabBarItem(std::make_shared<ui::TabBarItem>("下载"));
  other->tabBarItem()->setBadgeValue("3");
  auto tabs = ui::make<ui::TabBarController>();
  // The navigation controller comes first and is the tab shown at the start, with the table as its
  // root screen.
  tabs->setViewControllers({navigation, other});
  window()->setRootViewController(tabs);
  settle();
  // Comes after settle(), when the table is in the window and laid out, so that the cell on screen
  // is the one selected. Section 0, row 1 is the Subtitle cell with the checkmark.
  table->cellForRowAtIndexPath({0, 1})->setSelected(true);
  EXPECT_TRUE(zt::matchesReference(render::snapshotScreen(1), "lists"));

  // Pushed on the first tab's stack without animation: the second picture has the plain white
  // screen in place of the table, with its own title in the bar.
  navigation->pushViewController(detail, false);
  settle();
  EXPECT_TRUE(zt::matchesReference(render::snapshotScreen(1), "pushed"));
}

}  // namespace
