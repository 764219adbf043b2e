// The remote-control overlay, the AirPlay placeholder, the button strip and its sample list.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/player/AirplayActiveView.hpp"
#include "src/player/RemoteControlView.hpp"
#include "src/player/selectCenter.hpp"
#include "src/player/selectView.hpp"
#include "tests/src/player/PlayerTest.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

namespace fs = std::filesystem;

// Writes down the keys it was sent.
class RecordingRemote : public ZEVO_TV_REMOTE {
 public:
  // Messages pile up in the order they arrive, so a test clears this before each tap it wants to
  // judge alone.
  std::vector<std::string> sent;
  void playOrPauseMov() override { sent.push_back("playOrPauseMov"); }
  void actionDown() override { sent.push_back("actionDown"); }
  void actionUp() override { sent.push_back("actionUp"); }
  void actionLeft() override { sent.push_back("actionLeft"); }
  void actionRight() override { sent.push_back("actionRight"); }
};

class RemoteOverlayTest : public zt::UiTest {
 protected:
  // A screen holding the view, as a person would see it.
  void show(const ui::ViewRef& view) {
    // The view goes under a white root controller, and layout runs before settle() so that frames
    // are final when taps or pictures follow. Each call installs a new root, which keeps a view
    // shown earlier out of the next picture.
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->setBackgroundColor(ui::Color::white());
    window()->setRootViewController(screen);
    screen->view()->addSubview(view);
    window()->layoutIfNeeded();
    settle();
  }

  // Written to ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
  void writeSnapshot(const std::string& name, ui::View& view) {
    // Lets pending work finish first, so the picture shows the view at rest.
    settle();
    const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
    const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-remote-snapshots");
    fs::create_directories(folder);
    const auto picture = render::snapshotView(view, 2);
    // A failed ASSERT here leaves only this helper; the calling test is marked failed but runs on.
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.writePng(folder / (name + ".png")));
  }

  // The model hands its list to the finish block, not to the caller. The block writes to a local
  // by reference, which works because requestData() calls it before returning; a later call would
  // leave the answer null and write to a dead variable.
  static fnd::Json sampleList() {
    selectCenter model;
    fnd::Json answer;
    model.setModelFinishBlock([&](const std::any& result) { answer = std::any_cast<fnd::Json>(result); });
    model.requestData();
    return answer;
  }
};

// Taps each key twice, first with no remote attached and then with a recorder, and compares the
// exact message list. The two wide buttons are then tapped with the same recorder, which must stay
// empty.
TEST_F(RemoteOverlayTest, TheRemotesKeysSendTheirFiveMessagesAndTheWideButtonsNothing) {
  auto remote = ui::make<RemoteControlView>(ui::Rect{0, 0, 320, 568});
  show(remote);
  auto tv = std::make_shared<RecordingRemote>();

  struct Key {
    std::shared_ptr<ui::Button> button;
    ui::Rect frame;
    const char* picture;
    const char* message;
  };
  // The message follows the button, not its name or picture: the next key sends actionDown, and
  // the volume-up picture sends actionLeft.
  const Key keys[] = {
      {remote->playButton, {144.5, 209, 36, 46}, "play_btn1.png", "playOrPauseMov"},
      {remote->nextButton, {234.5, 219, 30, 30}, "NEXT_btn.png", "actionDown"},
      {remote->lastButton, {54.5, 219, 30, 30}, "PREV_btn.png", "actionUp"},
      {remote->IncreaseButton, {144.5, 127, 30, 30}, "voice_up_btn.png", "actionLeft"},
      {remote->reduceButton, {144.5, 309, 30, 30}, "voice_down_btn.png", "actionRight"},
  };
  // Without a remote object the keys do nothing.
  for (const auto& key : keys) EXPECT_TRUE(zt::tap(key.button));

  remote->TVREMOTE = tv;
  for (const auto& key : keys) {
    SCOPED_TRACE(key.message);
    EXPECT_EQ(key.button->frame(), key.frame);
    // The keys sit inside the background image view, so a tap arrives only if that view lets
    // touches through to its children.
    EXPECT_EQ(key.button->superview(), remote->BGimg);
    ASSERT_TRUE(key.button->currentBackgroundImage());
    EXPECT_EQ(key.button->currentBackgroundImage()->name(), key.picture);
    // Without this the list would still hold the messages of earlier keys, and the comparison with
    // a single message would fail from the second key on.
    tv->sent.clear();
    ASSERT_TRUE(zt::tap(key.button)) << "the background passes touches on";
    EXPECT_EQ(tv->sent, std::vector<std::string>{key.message});
  }

  EXPECT_EQ(remote->BGimg->frame(), (ui::Rect{0, 0, 320, 568}));
  ASSERT_TRUE(remote->BGimg->image());
  EXPECT_EQ(remote->BGimg->image()->name(), "remote_control.png");
  tv->sent.clear();
  for (const auto& [button, frame, title] :
       {std::tuple{remote->SuperClearButton, ui::Rect{20, 435, 137, 34}, "超清"},
        std::tuple{remote->selectButton, ui::Rect{167, 435, 137, 34}, "选集"}}) {
    EXPECT_EQ(button->frame(), frame);
    EXPECT_EQ(button->currentTitle(), title);
    EXPECT_EQ(button->titleLabel()->font(), ui::Font::boldSystem(14));
    // Having no targets proves more than an empty recorder does: it also rules out an action that
    // does something other than send a message.
    EXPECT_FALSE(button->hasTargets(ui::ControlEvent::AllEvents)) << "no action behind it";
    EXPECT_TRUE(zt::tap(button));
  }
  EXPECT_TRUE(tv->sent.empty());

  writeSnapshot("remote-control", *remote);
}

// Buttons of 60 by 40 step 68.5 across and 48.5 down from (10, 10), three to a row. The content
// height is 10 plus 48.5 for each row begun: 7 items need three rows, 10 + 145.5 = 155.5, and 25
// items need nine, 446.5.
TEST_F(RemoteOverlayTest, TheStripWrapsAfterThreeButtonsAndItsLastRowCanBeReached) {
  struct Case {
    int count;
    std::vector<ui::Point> origins;  // of the first buttons
    double contentHeight;
  };
  const Case cases[] = {
      {0, {}, 10},
      {1, {{10, 10}}, 58.5},
      {3, {{10, 10}, {78.5, 10}, {147, 10}}, 58.5},
      {4, {{10, 10}, {78.5, 10}, {147, 10}, {10, 58.5}}, 107},
      {7, {{10, 10}, {78.5, 10}, {147, 10}, {10, 58.5}, {78.5, 58.5}, {147, 58.5}, {10, 107}}, 155.5},
      {24, {}, 398},
      // The row after the last full one stays within the content, so it can be scrolled to.
      {25, {}, 446.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    fnd::Json list = {{"areaCode", 14}, {"data", fnd::Json::array()}};
    for (int i = 0; i < c.count; ++i)
      list["data"].push_back({{"title", "第" + std::to_string(i + 1) + "集"}});
    auto strip = ui::make<selectView>(ui::Rect{0, 0, 220, 240});
    strip->setData(std::any(list));
    auto scroll = strip->scrollView();
    ASSERT_TRUE(scroll);
    // The scroll view leaves 20 free at the top and 20 at the bottom of the 240 high strip.
    EXPECT_EQ(scroll->frame(), (ui::Rect{0, 20, 220, 200}));
    EXPECT_EQ(scroll->contentSize().height, c.contentHeight);
    ASSERT_EQ(scroll->subviews().size(), static_cast<std::size_t>(c.count));
    // Runs over the listed origins, not the count, so the cases of 24 and 25 items check only the
    // number of buttons and the height.
    for (std::size_t i = 0; i < c.origins.size(); ++i) {
      // Tags are item numbers from 1. The lookup returns a plain view, so the cast also checks
      // that it is a button.
      auto button = std::dynamic_pointer_cast<ui::Button>(scroll->viewWithTag(static_cast<int>(i + 1)));
      ASSERT_TRUE(button);
      EXPECT_EQ(button->frame(), (ui::Rect{c.origins[i], {60, 40}}));
      EXPECT_EQ(button->currentTitle(), "第" + std::to_string(i + 1) + "集");
      EXPECT_FALSE(button->hasTargets(ui::ControlEvent::AllEvents));
    }
    EXPECT_TRUE(strip->tabBarItem.is_null());
    // The whole reply is kept, areaCode included, not just its data array.
    EXPECT_EQ(strip->tabBarInfo, list);
  }

  // A shorter list reuses the buttons by tag and drops the strip before it.
  auto strip = ui::make<selectView>(ui::Rect{0, 0, 220, 240});
  strip->setData(std::any(fnd::Json{{"data", {{{"title", "a"}}, {{"title", "b"}}, {{"title", "c"}}}}}));
  // Held on to so that the next setData can be shown to reuse this very object and not a lookalike
  // with the same tag.
  auto firstButton = strip->viewWithTag(1);
  // Entries that are not objects still take a place: the 5 gets button 2 with an empty title,
  // which also shows that the old title "b" was cleared.
  strip->setData(std::any(fnd::Json{{"data", {{{"title", "x"}}, 5, nullptr}}}));
  // One subview means the earlier scroll view was removed, not covered by the new one.
  EXPECT_EQ(strip->subviews().size(), 1u);
  EXPECT_EQ(strip->viewWithTag(1), firstButton);
  EXPECT_EQ(std::static_pointer_cast<ui::Button>(firstButton)->currentTitle(), "x");
  EXPECT_EQ(std::static_pointer_cast<ui::Button>(strip->viewWithTag(2))->currentTitle(), "");
  // Data of another type empties the strip but leaves a scroll view, so callers can go on using
  // scrollView().
  strip->setData(std::any(std::string("not a dictionary")));
  EXPECT_TRUE(strip->scrollView()->subviews().empty());
}

TEST_F(RemoteOverlayTest, TheSampleListHasItsTwentyFourItemsOnPlaceholderHosts) {
  const fnd::Json list = sampleList();
  EXPECT_EQ(list.value("areaCode", 0), 14);
  ASSERT_TRUE(list["data"].is_array());
  // The size is settled first because the title comparison and the tag 24 lookup further down
  // count on it.
  ASSERT_EQ(list["data"].size(), 24u);
  std::vector<std::string> titles;
  for (const auto& item : list["data"]) {
    titles.push_back(item.value("title", ""));
    for (const char* key : {"clickType", "clickParam"}) {
      const std::string digits = item.value(key, "");
      // Checked separately, since an empty text has no character outside the digits and would pass
      // the next line.
      EXPECT_FALSE(digits.empty());
      EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;
    }
    const std::string cover = item.value("cover", "");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(cover.rfind("http://", 0), 0u) << cover;
    EXPECT_NE(cover.find(".example/"), std::string::npos) << "a reserved, made-up host: " << cover;
    const std::string icon = item.value("img", "");
    EXPECT_EQ(icon.substr(icon.size() - 8), "_icon@2x") << icon;
  }
  // Titles are not positions: two MV entries stand seventh and nineteenth, so the 24 items end at
  // number 22.
  const std::vector<std::string> expected = {"01", "02", "03", "04", "05", "06", "MV", "07",
                                             "08", "09", "10", "11", "12", "13", "14", "15",
                                             "16", "17", "MV", "18", "19", "20", "21", "22"};
  EXPECT_EQ(titles, expected);

  // The strip it was made for shows all of them.
  auto strip = ui::make<selectView>(ui::Rect{0, 0, 220, 240});
  strip->setData(std::any(list));
  ASSERT_EQ(strip->scrollView()->subviews().size(), 24u);
  // Item 24 is the third in the eighth row: x is 10 + 2 * 68.5 = 147 and y is 10 + 7 * 48.5 =
  // 349.5.
  EXPECT_EQ(strip->scrollView()->viewWithTag(24)->frame(), (ui::Rect{147, 349.5, 60, 40}));
  show(strip);
  writeSnapshot("select-strip", *strip);
}

TEST_F(RemoteOverlayTest, ThePlaceholderCentresItsBlockAndHalvesThePictureWhenShort) {
  struct Case {
    double height;
    double scale;
  };
  // 299 and 300 pin the limit: below 300 the picture is drawn at half size, from 300 on at full
  // size.
  for (const auto& c : {Case{480, 1}, Case{299, 0.5}, Case{180, 0.5}, Case{300, 1}}) {
    SCOPED_TRACE(c.height);
    auto view = ui::make<AirplayActiveView>(ui::Rect{0, 0, 320, c.height});
    // Frames are read straight after this, without a window, so the layout has to be forced.
    view->layoutIfNeeded();
    ASSERT_TRUE(view->displayImageView->image());
    // The image keeps its full size at any height; only the frame of its view is halved.
    const ui::Size full = view->displayImageView->image()->size();
    const ui::Size picture{full.width * c.scale, full.height * c.scale};
    // Measured with the labels' fonts, so the expected frames contain no fixed text sizes.
    const ui::Size title = ui::measureText("Airplay", ui::Font::named("DINRoundCompPro", 20));
    const ui::Size text =
        ui::measureText("This video is playing elsewhere", ui::Font::named("DINRoundCompPro", 14));
    // The top of the block is half the height less half of the three stacked parts. The sum takes
    // the text at its full height even though the description is then moved up 8 over the title,
    // so the visible block ends 8 short of an even bottom margin.
    const double g = c.height / 2 - (picture.height + title.height + text.height) / 2;

    EXPECT_EQ(view->gradientLayer->frame, view->bounds());
    // First among the sublayers means it is drawn behind the picture and the labels.
    EXPECT_EQ(view->layer().sublayers().front(), view->gradientLayer);
    EXPECT_EQ(view->displayImageView->frame(),
              (ui::Rect{(320 - picture.width) / 2, g, picture.width, picture.height}));
    EXPECT_EQ(view->titleLabel->frame(),
              (ui::Rect{(320 - title.width) / 2, g + picture.height, title.width, title.height}));
    EXPECT_EQ(
        view->descriptionLabel->frame(),
        (ui::Rect{(320 - text.width) / 2, g + picture.height + title.height - 8, text.width, text.height}));
  }

  auto tall = ui::make<AirplayActiveView>(ui::Rect{0, 0, 320, 480});
  EXPECT_EQ(tall->titleLabel->text(), "Airplay");
  EXPECT_EQ(tall->titleLabel->textColor(), ui::Color::fromWhite(0.5));
  EXPECT_EQ(tall->descriptionLabel->textColor(), ui::Color::fromWhite(0.36));
  EXPECT_EQ(tall->gradientLayer->colors,
            (std::vector<ui::Color>{ui::Color::fromWhite(0.22), ui::Color::fromWhite(0.09)}));
  show(tall);
  writeSnapshot("airplay-tall", *tall);
  auto small = ui::make<AirplayActiveView>(ui::Rect{0, 0, 320, 180});
  show(small);
  writeSnapshot("airplay-short", *small);
}

}  // namespace
