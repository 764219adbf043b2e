// The area page's channel menu: the panel's layout for any number of channels, the button the
// owner's tag highlights, taps that move the highlight and report the channel (again when it was
// highlighted already) to an area page only, and the menu over a real area page; with a snapshot.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Image.hpp"
#include "src/channel/channelCenter.hpp"
#include "src/channel/twelveShow.hpp"
#include "src/channel/twelveShowCenter.hpp"
#include "src/channel/twelveShowViewController.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/home/AreaViewController.hpp"
#include "src/home/HomeScreens.hpp"
#include "tests/src/channel/ChannelFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

// An area page that writes down what the menu tells it, in order.
class RecordingAreaPage : public twelveShowAreaPage {
 public:
  void readAndUpdateConfigurtion(long index) override { calls.push_back("read " + std::to_string(index)); }
  bool shouldShow() const override { return show_; }
  void hintImageShouldShow(bool show) override { calls.push_back(std::string("hints ") + (show ? "on" : "off")); }
  using showControllerDelegate::show;
  void show(const fnd::Json& entry, long tag) override {
    calls.push_back("show " + entry.value("title", std::string()) + " " + std::to_string(tag));
  }
  std::vector<std::string> calls;
  bool show_ = true;
};

// Any other owner.
class RecordingOwner : public showControllerDelegate {
 public:
  using showControllerDelegate::show;
  void show(const fnd::Json&, long) override { ++shows; }
  int shows = 0;
};

class ChannelPickerTest : public ct::ChannelFixture {
 protected:
  void SetUp() override {
    ct::ChannelFixture::SetUp();
    registerHomeScreens();
  }
  void TearDown() override {
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    ct::ChannelFixture::TearDown();
  }

  // The menu with the owner's tag and delegate, its panel in the window.
  std::shared_ptr<twelveShowViewController> picker(std::optional<long> tag,
                                                  const std::shared_ptr<showControllerDelegate>& owner = nullptr) {
    auto menu = ui::make<twelveShowViewController>();
    menu->btTag = tag;
    menu->delegate = owner;
    window()->addSubview(menu->view());
    window()->layoutIfNeeded();
    return menu;
  }
  // The tags of the buttons that show the chosen picture.
  static std::vector<long> highlighted(const twelveShow& panel) {
    std::vector<long> out;
    for (long tag = 1; tag <= 12; ++tag)
      if (auto button = panel.buttonWithTag(tag); button && button->backgroundImageForState(ui::ControlState::Normal))
        out.push_back(tag);
    return out;
  }
  static std::vector<ui::Rect> lines(const twelveShow& panel) {
    std::vector<ui::Rect> out;
    for (const auto& view : panel.subviews())
      if (std::dynamic_pointer_cast<ui::ImageView>(view)) out.push_back(view->frame());
    return out;
  }
};

TEST_F(ChannelPickerTest, TheMenuListsTheTwelveChannelsThreeARow) {
  fnd::Json list;
  twelveShowCenter center;
  center.setModelFinishBlock([&](const std::any& result) { list = std::any_cast<fnd::Json>(result); });
  center.requestDatas(std::string("ignored"));
  ASSERT_EQ(list["data"].size(), 12u);

  auto menu = picker(std::nullopt);
  const auto& panel = *menu->twelveShows;
  EXPECT_EQ(menu->view(), menu->twelveShows);
  EXPECT_EQ(menu->Showldata, list["data"]);
  EXPECT_EQ(panel.frame(), (ui::Rect{0, 0, 220, 204}));
  EXPECT_EQ(panel.layer().contents, ui::Image::named(twelveShow::kBackgroundPicture));
  const char* titles[] = {"资讯", "MV", "原创", "影视", "娱乐", "纪实", "体育", "法制", "综艺", "动漫", "游戏", "生活"};
  const double xs[] = {10, 78.5, 147};
  const double ys[] = {10, 58.5, 107, 155.5};
  for (long tag = 1; tag <= 12; ++tag) {
    SCOPED_TRACE(tag);
    auto button = panel.buttonWithTag(tag);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), titles[tag - 1]);
    EXPECT_EQ(button->frame(), (ui::Rect{xs[(tag - 1) % 3], ys[(tag - 1) / 3], 60, 40}));
    EXPECT_TRUE(button->backgroundImageForState(ui::ControlState::Highlighted));
    EXPECT_EQ(menu->Showldata[tag - 1]["clickParam"], channelCenter::builtInChannels()["data"][tag - 1]["clickParam"]);
  }
  EXPECT_EQ(lines(panel), (std::vector<ui::Rect>{{7, 52.5, 207, 2}, {7, 101, 207, 2}, {7, 149.5, 207, 2}, {7, 198, 207, 2}}));
  EXPECT_EQ(panel.imgLine()->frame().origin.y, 198);

  // Other lists: the panel takes its height from its rows; what is no list changes nothing.
  struct Case {
    std::size_t entries;
    double height;
    std::size_t lines;
  };
  for (const Case c : {Case{0, 10, 0}, Case{1, 60, 0}, Case{4, 108.5, 1}, Case{6, 107, 2}}) {
    auto other = ui::make<twelveShow>(ui::Rect{52, 0, 320, 480});
    fnd::Json data = fnd::Json::array();
    for (std::size_t i = 0; i < c.entries; ++i) data.push_back({{"title", "频道" + std::to_string(i + 1)}});
    other->setData(fnd::Json{{"data", data}});
    EXPECT_EQ(other->frame(), (ui::Rect{0, 0, 220, c.height})) << c.entries;
    EXPECT_EQ(lines(*other).size(), c.lines) << c.entries;
    other->setData(std::string("not a list"));
    other->setData(fnd::Json::array());
    EXPECT_EQ(other->tabBarInfo(), (fnd::Json{{"data", data}}));
  }
}

TEST_F(ChannelPickerTest, TheOwnersTagIsHighlightedWhenTheMenuLoads) {
  struct Case {
    std::optional<long> tag;
    std::vector<long> highlighted;
    std::optional<long> panelTag;
  };
  const Case cases[] = {{3, {3}, 3}, {12, {12}, 12}, {13, {}, 13}, {0, {}, std::nullopt}, {std::nullopt, {}, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag.value_or(-1));
    auto menu = picker(c.tag);
    EXPECT_EQ(highlighted(*menu->twelveShows), c.highlighted);
    EXPECT_EQ(menu->twelveShows->btTag, c.panelTag);
    menu->view()->removeFromSuperview();
  }
}

TEST_F(ChannelPickerTest, ATapMovesTheHighlightAndTellsAnAreaPageEveryTime) {
  auto page = std::make_shared<RecordingAreaPage>();
  auto menu = picker(3, page);
  const auto& panel = *menu->twelveShows;
  ASSERT_TRUE(zt::tap(panel.buttonWithTag(1)));
  EXPECT_EQ(highlighted(panel), (std::vector<long>{1}));
  EXPECT_EQ(panel.btTag, 1);
  EXPECT_EQ(menu->showplist["title"], "资讯");
  EXPECT_EQ(page->calls, (std::vector<std::string>{"read 0", "hints on", "show 资讯 1"}));

  // The highlighted one again: reported again, the highlight stays.
  page->calls.clear();
  page->show_ = false;
  ASSERT_TRUE(zt::tap(panel.buttonWithTag(1)));
  EXPECT_EQ(highlighted(panel), (std::vector<long>{1}));
  EXPECT_EQ(page->calls, (std::vector<std::string>{"read 0", "hints off", "show 资讯 1"}));

  // A tag past the buttons highlights nothing; the next tap still highlights its button.
  auto lost = picker(13, page);
  ASSERT_TRUE(zt::tap(lost->twelveShows->buttonWithTag(6)));
  EXPECT_EQ(highlighted(*lost->twelveShows), (std::vector<long>{6}));
  EXPECT_EQ(page->calls.back(), "show 纪实 6");
}

TEST_F(ChannelPickerTest, AnOwnerThatIsNoAreaPageHearsNothing) {
  auto owner = std::make_shared<RecordingOwner>();
  auto menu = picker(std::nullopt, owner);
  ASSERT_TRUE(zt::tap(menu->twelveShows->buttonWithTag(2)));
  EXPECT_EQ(owner->shows, 0);
  EXPECT_EQ(menu->showplist["title"], "MV");
  EXPECT_EQ(highlighted(*menu->twelveShows), (std::vector<long>{2}));
  // Without an owner at all, and an index past the list.
  menu->delegate.reset();
  menu->select(11);
  EXPECT_EQ(menu->showplist["title"], "生活");
  menu->select(12);
  EXPECT_EQ(menu->showplist["title"], "生活");
}

// The menu as a person meets it: over the news group's area page, the "原创" channel chosen.
TEST_F(ChannelPickerTest, TheMenuOverAnAreaPagePicksAChannel) {
  useManualClock(1773115200.0);
  auto page = ui::make<AreaViewController>();
  page->setRequestPath(std::string("/clt4/czpd/xw/IPHONE/sy/index.json"));
  page->btTag = 3;
  showRoot(page);
  waitForReplies();
  ASSERT_TRUE(zt::tap(page->bt_title()));
  const auto& menu = page->titleVC()->view();
  ASSERT_TRUE(runUntil(
      [&] {
        if (menu->presentation().alpha == 1) return true;
        advance(0.05);
        return false;
      },
      10));
  EXPECT_EQ(highlighted(*page->titleVC()->twelveShows), (std::vector<long>{3}));
  waitForPictures();
  snapshot("channel-menu");

  const auto pagesAsked = [&] {
    int n = 0;
    for (const auto& call : calls("getNewCPSIndex")) n += call.params.at("path") == "/clt4/czpd/xw/IPHONE/sy/index.json";
    return n;
  };
  EXPECT_EQ(pagesAsked(), 1);
  ASSERT_TRUE(zt::tap(page->titleVC()->twelveShows->buttonWithTag(1)));
  EXPECT_EQ(page->btTag, 1);
  EXPECT_EQ(page->bt_title()->currentTitle(), "资讯");
  EXPECT_EQ(highlighted(*page->titleVC()->twelveShows), (std::vector<long>{1}));
  waitForReplies();
  // The news group's page, from the built-in list, once more.
  EXPECT_EQ(pagesAsked(), 2);
}

}  // namespace
