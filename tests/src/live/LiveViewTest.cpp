// The live list view: its tag strip before and after the page comes, the highlight that waits
// for the owner, the channel rows with their pictures and texts; filled through the live
// channel model from the stand-in, with a snapshot.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/Image.hpp"
#include "src/live/LiveListViewCell.hpp"
#include "src/live/LiveView.hpp"
#include "src/live/LiveViewModel.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "tests/src/live/LiveFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

namespace fs = std::filesystem;

const ui::Color kHighlight = ui::Color::rgba(0.988, 0, 0.114);

class LiveViewTest : public lt::LiveFixture {
 protected:
  void SetUp() override {
    lt::LiveFixture::SetUp();
    const ui::Rect screen = window()->bounds();
    view = ui::make<LiveView>(ui::Rect{0, 64, screen.size.width, screen.size.height - 64});
    window()->addSubview(view);
    settle();
  }
  void TearDown() override {
    view.reset();
    model.reset();
    lt::LiveFixture::TearDown();
  }
  // The live tabs page from the stand-in, through the model.
  LiveViewModel::PageDictionary loadPage() {
    std::optional<LiveViewModel::PageDictionary> page;
    model->requestData(
        [&](const std::any& result) { page = std::any_cast<LiveViewModel::PageDictionary>(result); },
        [](const std::optional<ServiceError>&) { ADD_FAILURE() << "the page failed"; });
    EXPECT_TRUE(runUntil([&] { return page.has_value(); }, 10));
    return page.value_or(LiveViewModel::PageDictionary{});
  }
  static std::shared_ptr<MediaSectionInfo> tag(const std::string& name, std::vector<std::string> channels) {
    auto t = std::make_shared<MediaSectionInfo>();
    t->setSectionName(name);
    std::vector<std::shared_ptr<MediaInfo>> list;
    for (const auto& title : channels) {
      auto c = std::make_shared<LiveMediaInfo>();
      c->setTitle(title);
      list.push_back(c);
    }
    t->setMediaList(list);
    return t;
  }
  static LiveViewModel::PageDictionary page(LiveViewModel::TagList tags) {
    return {{LiveViewModel::kBannerKey, std::make_shared<MediaSectionInfo>()}, {LiveViewModel::kTagsKey, tags}};
  }
  std::vector<std::string> buttonTitles() {
    std::vector<std::string> out;
    for (unsigned i = 0; i < 4; ++i) {
      auto b = view->tagButton(i);
      out.push_back(!b ? "removed" : b->isHidden() ? "hidden" : zt::textOf(*b));
    }
    return out;
  }
  std::vector<std::string> rowTitles() {
    std::vector<std::string> out;
    auto table = view->liveTableView();
    table->layoutIfNeeded();
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
      auto cell = std::dynamic_pointer_cast<LiveListViewCell>(table->cellForRowAtIndexPath({0, row}));
      out.push_back(cell ? cell->lb_title()->text() : "?");
    }
    return out;
  }
  // Which of the three shown buttons has the highlight: its red bold title over the red
  // underline.
  int highlighted() {
    int found = -1;
    for (unsigned i = 0; i < 3; ++i) {
      auto b = view->tagButton(i);
      if (!b || b->titleColorForState(ui::ControlState::Normal) != kHighlight) continue;
      EXPECT_EQ(found, -1) << "two buttons highlighted";
      EXPECT_EQ(b->titleLabel()->font().weight(), ui::Font::Weight::Bold);
      EXPECT_EQ(b->backgroundImageForState(ui::ControlState::Normal), ui::Image::named("btn_selected_red"));
      found = static_cast<int>(i);
    }
    return found;
  }

  std::shared_ptr<LiveView> view;
  std::shared_ptr<LiveViewModel> model = std::make_shared<LiveViewModel>();
};

TEST_F(LiveViewTest, TheStandinsPageShowsItsTagsAndTheFirstTagsChannels) {
  EXPECT_EQ(buttonTitles(), (std::vector<std::string>{"removed", "removed", "removed", "removed"}));
  EXPECT_EQ(view->liveTableView()->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(view->scroll_kv()->isHidden());

  view->setData(loadPage());
  settle();
  EXPECT_EQ(buttonTitles(), (std::vector<std::string>{"卫视", "地方", "体育", "hidden"}));
  EXPECT_EQ(highlighted(), 0);
  EXPECT_EQ(rowTitles(),
            (std::vector<std::string>{"正在播出 : 午间新闻", "正在播出 : 纪录片：山海之间", "正在播出 : 城市篮球联赛",
                                      "正在播出 : 少儿动画：竹林故事", "正在播出 : 晚间剧场：晨光列车"}));
  EXPECT_DOUBLE_EQ(view->liveTableView()->frame().origin.y, 51);
  EXPECT_DOUBLE_EQ(view->liveTableView()->frame().size.height, view->bounds().size.height - 70);
  EXPECT_EQ(view->numberOfPages(), 0);
  EXPECT_TRUE(view->scroll_kv()->isHidden());
}

// Rows alternate light and deep pictures, show the logo (the image base in front of a relative
// one), the programme on air and its clock times, and pass the channel on when tapped.
TEST_F(LiveViewTest, RowsShowTheChannelAndPassItOn) {
  auto channels = tag("卫视", {});
  std::vector<std::shared_ptr<MediaInfo>> list;
  const auto add = [&](const char* title, const char* picture, std::optional<std::string> start,
                       std::optional<std::string> end, std::optional<std::string> provider) {
    auto c = std::make_shared<LiveMediaInfo>();
    c->setTitle(title);
    c->setPic_url(picture);
    c->setStartTime(start);
    c->setEndTime(end);
    if (provider) c->setContentProvider(provider);
    list.push_back(c);
  };
  add("晚间新闻", "http://cdn.example/a.png", "2026-03-01 19:00:00", "2026-03-01 19:30:00", "东方台");
  add("纪录片", "images/logo2.png", "20260301203000", "20260301211500", std::nullopt);
  add("午夜剧场", "", std::nullopt, std::nullopt, std::nullopt);
  channels->setMediaList(list);
  std::vector<std::shared_ptr<MediaInfo>> tapped;
  view->liveBlock = [&](const std::shared_ptr<MediaInfo>& item) { tapped.push_back(item); };
  view->setTagList(channels);
  settle();
  auto table = view->liveTableView();
  struct Row {
    std::string title, time, provider, picture, rowImage, pressedImage;
  };
  const std::string base = server->baseUrl() + "/";
  const std::vector<Row> rows = {
      {"正在播出 : 晚间新闻", "19:00~19:30", "东方台", "http://cdn.example/a.png", "list_shallow.png",
       "list_shallow_pressed.png"},
      {"正在播出 : 纪录片", "20:30~21:15", "", base + "images/logo2.png", "list_deep.png", "list_deep_pressed.png"},
      {"正在播出 : 午夜剧场", "", "", "", "list_shallow.png", "list_shallow_pressed.png"}};
  ASSERT_EQ(table->numberOfRowsInSection(0), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto cell = std::dynamic_pointer_cast<LiveListViewCell>(table->cellForRowAtIndexPath({0, i}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lb_title()->text(), rows[i].title);
    EXPECT_EQ(cell->lb_time()->text(), rows[i].time);
    EXPECT_EQ(cell->lb_distribute()->text(), rows[i].provider);
    EXPECT_EQ(cell->iv_distribute()->imageURL(), rows[i].picture);
    EXPECT_EQ(cell->contentView()->layer().contents, ui::Image::named(rows[i].rowImage));
    auto pressed = std::dynamic_pointer_cast<ui::ImageView>(cell->selectedBackgroundView());
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->image(), ui::Image::named(rows[i].pressedImage));
    EXPECT_DOUBLE_EQ(cell->frame().size.height, 91);
  }
  ASSERT_TRUE(zt::tap(table->cellForRowAtIndexPath({0, 1})));
  settle();
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0], list[1]);
}

TEST_F(LiveViewTest, TwoTagsTakeAwayTheThirdButton) {
  view->setData(page({tag("央视", {"一套"}), tag("卫视", {"东方"})}));
  settle();
  EXPECT_EQ(buttonTitles(), (std::vector<std::string>{"央视", "卫视", "removed", "hidden"}));
  EXPECT_EQ(rowTitles(), (std::vector<std::string>{"正在播出 : 一套"}));
  // A page that comes again keeps the buttons it has.
  view->setData(page({tag("央视", {"二套"}), tag("卫视", {}), tag("体育", {})}));
  EXPECT_EQ(buttonTitles(), (std::vector<std::string>{"央视", "卫视", "removed", "hidden"}));
  EXPECT_EQ(rowTitles(), (std::vector<std::string>{"正在播出 : 二套"}));
}

// A chosen tag past the page's tags: the buttons are made and the rows already shown stay,
// and the buttons keep their first names.
TEST_F(LiveViewTest, AChosenTagPastTheTagsKeepsTheRows) {
  view->setTagList(tag("卫视", {"东方", "南海"}));
  view->setSelectTag(3);
  view->setData(page({tag("央视", {"一套"}), tag("地方", {"江城"})}));
  settle();
  EXPECT_EQ(buttonTitles(), (std::vector<std::string>{"卫视", "地方", "体育", "hidden"}));
  EXPECT_EQ(rowTitles(), (std::vector<std::string>{"正在播出 : 东方", "正在播出 : 南海"}));
  EXPECT_EQ(highlighted(), -1);
  EXPECT_EQ(view->tagButton(3)->titleColorForState(ui::ControlState::Normal), kHighlight);
}

// Another tag is asked of the owner; the highlight moves only when the owner runs the
// completion, after that tag's channels came. The highlighted tag asks nothing.
TEST_F(LiveViewTest, TheHighlightWaitsForTheOwner) {
  view->setData(loadPage());
  settle();
  std::vector<unsigned> asked;
  std::function<void()> completion;
  view->ChangeTab = [&](std::function<void()> done, unsigned index) {
    asked.push_back(index);
    completion = std::move(done);
  };
  ASSERT_TRUE(zt::tap(view->tagButton(0)));
  EXPECT_TRUE(asked.empty());

  ASSERT_TRUE(zt::tap(view->tagButton(2)));
  ASSERT_EQ(asked, (std::vector<unsigned>{2}));
  EXPECT_EQ(highlighted(), 0);
  EXPECT_EQ(view->selectTag(), 0u);

  // The owner loads the tag, shows it, then completes.
  std::shared_ptr<MediaSectionInfo> sports;
  model->requestTabsDataBySelectTab(
      2, [&](const std::shared_ptr<MediaSectionInfo>& t) { sports = t; },
      [](const std::optional<ServiceError>&) { ADD_FAILURE(); });
  ASSERT_TRUE(runUntil([&] { return sports != nullptr; }, 10));
  view->setTagList(sports);
  EXPECT_EQ(highlighted(), 0);
  completion();
  EXPECT_EQ(highlighted(), 2);
  EXPECT_EQ(view->selectTag(), 2u);
  EXPECT_EQ(rowTitles().size(), 3u);
  ASSERT_TRUE(zt::tap(view->tagButton(2)));
  EXPECT_EQ(asked.size(), 1u);
}

// The view in a window, filled through the model from the stand-in, with the channel logos
// loaded: written to ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
TEST_F(LiveViewTest, Snapshot) {
  window()->setBackgroundColor(ui::Color::white());
  view->setData(loadPage());
  auto table = view->liveTableView();
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
          auto cell = std::dynamic_pointer_cast<LiveListViewCell>(table->cellForRowAtIndexPath({0, row}));
          if (!cell || !cell->iv_distribute()->image() ||
              cell->iv_distribute()->image() == ui::Image::named(LiveListViewCell::kPlaceholder))
            return false;
        }
        return true;
      },
      10));
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-live-snapshots");
  fs::create_directories(folder);
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / "live-list.png"));
}

}  // namespace
