// The area lists' building blocks: the programme tiles (texts, duration badges, play counts,
// the live designs' distributor line, taps) and the fixed row cells (tile layout, reuse with a
// shorter section, tab strips and tab reports), with snapshots of the four rows the area code
// map names, their pictures loaded from the stand-in over HTTP.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "src/home/AreaRowCells.hpp"
#include "src/home/OlderRowCells.hpp"
#include "src/kit/AreaViewFactory.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "tests/src/kit/KitFixtures.hpp"
#include "tests/support/standin/StandinPeer.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"
#include "tools/standin/StandinServer.hpp"

namespace {

// What a tile or a tab reported.
struct Report {
  TWPathIndex place;
  std::shared_ptr<MediaInfo> item;
};

class AreaBlocksTest : public zt::UiTest {
 protected:
  static void SetUpTestSuite() {
    server = zt::startStandin({.appId = "area-app", .secret = "area-secret"});
  }
  static void TearDownTestSuite() { server.reset(); }
  void SetUp() override {
    zt::UiTest::SetUp();
    useManualClock();
    // The row helper builds cells by class name, so the names must be in the registry before a
    // test body runs.
    registerAreaRowCells();
  }

  static std::string picture(const std::string& name) { return server->baseUrl() + "/images/" + name; }

  static std::shared_ptr<MediaInfo> programme(const std::string& title, const std::string& pic) {
    auto m = std::make_shared<MediaInfo>();
    m->setTitle(title);
    m->setPic_url(picture(pic));
    return m;
  }
  static std::shared_ptr<LiveMediaInfo> channel(const std::string& title, const std::string& provider,
                                                const std::string& pic, const std::string& logo) {
    auto m = std::make_shared<LiveMediaInfo>();
    m->setTitle(title);
    m->setAspect("正在直播");
    m->setContentProvider(provider);
    m->setPic_url(picture(pic));
    // The distributor's logo travels in the live picture field; the live designs show it in
    // iv_distribute, apart from the main picture in iv_media.
    m->setLivePic(picture(logo));
    return m;
  }
  static std::shared_ptr<MediaSectionInfo> section(unsigned long index,
                                                   std::vector<std::shared_ptr<MediaInfo>> items,
                                                   fnd::Json tabs = nullptr) {
    auto s = std::make_shared<MediaSectionInfo>();
    s->setSectionIndex(index);
    s->setMediaList(std::move(items));
    // The default is a JSON null, which stands for a section without a tab list. That differs from
    // tabs(0), an empty array, and the tab strip test covers both.
    s->setTabList(std::move(tabs));
    return s;
  }
  static std::vector<std::shared_ptr<MediaInfo>> posters(int n) {
    static const char* kTitles[] = {"山海之间", "星河旅人", "江南小馆", "晨光列车", "云端之城", "竹林故事"};
    // Titles and pictures repeat after six: item 0 gets poster1.png, item 5 poster6.png, and item
    // 6 would start again with the first pair.
    std::vector<std::shared_ptr<MediaInfo>> out;
    for (int i = 0; i < n; ++i)
      out.push_back(programme(kTitles[i % 6], "poster" + std::to_string(i % 6 + 1) + ".png"));
    return out;
  }
  // The count may be at most 4, because the titles are indexed without wrapping. Entry i carries
  // click type i + 5, so the second tab has 6.
  static fnd::Json tabs(int n) {
    static const char* kTitles[] = {"央视", "卫视", "地方", "轮播"};
    fnd::Json out = fnd::Json::array();
    for (int i = 0; i < n; ++i)
      out.push_back({{"title", kTitles[i]}, {"clickParam", "/live/tab" + std::to_string(i)}, {"clickType", i + 5}});
    return out;
  }

  // A row made by its class name, as the area list makes it, placed in the window.
  template <typename Cell>
  std::shared_ptr<Cell> row(const std::string& name, double y, double height) {
    auto cell = std::dynamic_pointer_cast<Cell>(ui::ClassRegistry::makeCell(name, ui::TableViewCellStyle::Default, name));
    EXPECT_TRUE(cell) << name;
    // Fatal gtest assertions cannot stand in a function that returns a value, so a wrong or
    // unknown class is recorded as a failure above and the caller gets null.
    if (!cell) return nullptr;
    cell->setFrame({0, y, 320, height});
    cell->selectMediaCell = [this](const std::shared_ptr<TWPathIndex>& place, const std::shared_ptr<MediaInfo>& item) {
      // The place is copied, so a report keeps the indexes it had at the tap even if the tile's
      // own place is changed later.
      reports.push_back({*place, item});
    };
    window()->addSubview(cell);
    // Layout runs at once, so that tests can read tile frames and tap tiles without turning the
    // run loop first.
    cell->layoutIfNeeded();
    return cell;
  }
  template <typename Tile, typename... Args>
  std::shared_ptr<Tile> tile(Args&&... args) {
    auto t = ui::make<Tile>(std::forward<Args>(args)...);
    window()->addSubview(t);
    return t;
  }

  // Turns the run loop until every shown picture with an address has its picture.
  bool picturesLoaded() {
    return runUntil(
        [&] {
          // Views without an address are skipped, since an emptied tile or a plain decoration
          // would otherwise hold up the wait until it gave up. The two named pictures count as not
          // loaded yet, because they stand in while the real one is on its way.
          for (const auto& v : zt::findAllOf<ui::ImageView>(window())) {
            if (v->imageURL().empty()) continue;
            const auto& shown = v->image();
            if (!shown || shown == ui::Image::named("tujian.png") || shown == ui::Image::named("banner_bg.png"))
              return false;
          }
          return true;
        },
        10);
  }

  std::vector<Report> reports;
  static std::unique_ptr<standin::StandinServer> server;
};

std::unique_ptr<standin::StandinServer> AreaBlocksTest::server;

TEST_F(AreaBlocksTest, DurationBadgesShowTheTimeFittedToTheirText) {
  struct Case {
    std::optional<std::string> duration;
    const char* text;  // null: hidden
  };
  // The first two cases hide the badge and the next two must bring it back on the same tiles. 3725
  // seconds are 1 hour, 2 minutes and 5 seconds, giving 01:02:05; 65 seconds stay under an hour,
  // so the hours are dropped and 01:05 is left.
  const std::vector<Case> cases = {{"(null)", nullptr}, {std::nullopt, nullptr}, {"3725", "01:02:05"}, {"65", "01:05"}};
  auto common = tile<commonVCellView>(ui::Rect{0, 0, 140, 140}, false);
  auto news = tile<ZxSubCell>(ui::Rect{0, 150, 285, 76});
  auto four = tile<NewFourVCellView>(ui::Rect{0, 240, 150, 120}, true);
  for (const auto& c : cases) {
    // Each case needs a new item: a tile given the very object it already shows does not read it
    // again, so a changed duration on a shared item would not reach the badge.
    auto item = programme("节目", "still1.png");
    item->setDuration(c.duration);
    for (auto* t : std::vector<masterCell*>{common.get(), news.get(), four.get()}) t->configureCellViewWithData(item);
    for (const auto& badge : {common->lb_duration, news->lb_duration, four->lb_duration}) {
      EXPECT_EQ(badge->isHidden(), c.text == nullptr) << c.duration.value_or("none");
      if (c.text) EXPECT_EQ(badge->text(), c.text);
    }
    if (!c.text) continue;
    // At the picture's bottom right, 4 pt in, as wide as the 12-point text and 2 more.
    const auto size = ui::measureText(c.text, ui::Font::system(12));
    for (const auto& [badge, pictureFrame] : {std::pair{common->lb_duration, common->iv_media->frame()},
                                               std::pair{news->lb_duration, news->iv_media->frame()}}) {
      const auto f = badge->frame();
      EXPECT_EQ(f.size, (ui::Size{size.width + 2, size.height}));
      EXPECT_DOUBLE_EQ(f.maxX(), pictureFrame.maxX() - 4);
      EXPECT_DOUBLE_EQ(f.maxY(), pictureFrame.maxY() - 4);
    }
    // The top-left badge stands 4 pt into the picture.
    EXPECT_EQ(four->lb_duration->frame().origin, (ui::Point{4, 4}));
    EXPECT_EQ(four->lb_duration->frame().size.width, four->lb_duration->sizeThatFits({}).width + 2);
  }
  // The badges' look.
  EXPECT_EQ(common->lb_duration->textColor(), ui::Color::white());
  EXPECT_EQ(common->lb_duration->layer().cornerRadius, 2);
}

TEST_F(AreaBlocksTest, PlayCountsAndTheOtherTexts) {
  auto counted = tile<commonVCellView>(ui::Rect{0, 0, 140, 140}, true);
  auto plain = tile<commonVCellView>(ui::Rect{150, 0, 140, 140}, false);
  auto lead = tile<YShiSubFirstCell>(ui::Rect{0, 150, 169, 219});
  auto poster = tile<NewSixVCellView>(ui::Rect{180, 150, 98, 163});
  auto news = tile<ZxSubCell>(ui::Rect{0, 380, 285, 76});

  auto none = programme("纪录片", "still2.png");
  // A missing play count is shown as 0 and does not leave the line blank. The item also carries
  // both an aspect and a description, which tells apart the designs that use one or the other as
  // their second line.
  none->setPlayCount(std::nullopt);
  none->setAspect("高原上的一年");
  none->setDiscription("一段两行的简介");
  for (auto* t : std::vector<masterCell*>{counted.get(), plain.get(), lead.get(), poster.get(), news.get()})
    t->configureCellViewWithData(none);
  EXPECT_EQ(counted->lb_pcount->text(), "观看:0");
  EXPECT_EQ(lead->lb_pcount->text(), "观看:0");
  EXPECT_EQ(lead->lb_tite->text(), "纪录片");
  EXPECT_EQ(lead->lb_subtitle->text(), "高原上的一年");
  EXPECT_EQ(poster->lb_Yshi->text(), "纪录片");
  EXPECT_EQ(news->lb_subtitle->text(), "一段两行的简介");
  EXPECT_EQ(counted->lb_media->font(), ui::Font::boldSystem(14));
  EXPECT_EQ(plain->lb_media->font(), ui::Font::system(12));

  auto seen = programme("综艺", "still3.png");
  seen->setPlayCount("1024");
  counted->configureCellViewWithData(seen);
  plain->configureCellViewWithData(seen);
  EXPECT_EQ(counted->lb_pcount->text(), "观看:1024");
  // Without the flag there is no count line at all.
  EXPECT_FALSE(plain->lb_pcount);
  EXPECT_FALSE(zt::findText(plain, "观看:1024"));
}

TEST_F(AreaBlocksTest, LiveDesignsShowTheChosenProgrammeAndTheDistributor) {
  auto wide = tile<LiveCellView>(ui::Rect{0, 0, 188, 219}, true);
  auto zhibo = tile<ZhiboSubCell>(ui::Rect{190, 0, 130, 174});
  auto small = tile<NewZhiboSubCell>(ui::Rect{0, 230, 150, 120});
  // The plain pointers only allow one loop over three different designs; the shared pointers above
  // keep the tiles alive for the whole test.
  const std::vector<LiveTileView*> designs = {wide.get(), zhibo.get(), small.get()};
  ASSERT_TRUE(wide->iv_Live);
  EXPECT_FALSE(tile<LiveCellView>(ui::Rect{0, 400, 188, 219}, false)->iv_Live);

  // Without a chosen programme the channel shows itself; "null" names no distributor.
  auto unnamed = channel("北方卫视", "null", "still4.png", "logo1.png");
  for (auto* t : designs) {
    t->configureCellViewWithData(unnamed);
    EXPECT_EQ(t->media(), unnamed);
    EXPECT_EQ(t->lb_distribute->text(), "");
    EXPECT_EQ(t->lb_tite->text(), "北方卫视");
    EXPECT_EQ(t->lb_subtitle->text(), "正在直播");
    EXPECT_EQ(t->iv_distribute->imageURL(), picture("logo1.png"));
  }
  // The small design keeps its title off the tile.
  EXPECT_FALSE(small->lb_tite->superview());

  // The chosen programme's texts and logo; a long name stops at six times its 14-point font.
  auto chosen = channel("晚间新闻", "一个名字很长很长的发行方", "still5.png", "logo2.png");
  chosen->setAspect("20:00 - 20:30");
  auto withChoice = channel("东方频道", "东方", "still4.png", "logo3.png");
  withChoice->setSelectLiveMeida(chosen);
  for (auto* t : designs) {
    t->configureCellViewWithData(withChoice);
    EXPECT_EQ(t->lb_tite->text(), "晚间新闻");
    EXPECT_EQ(t->lb_subtitle->text(), "20:00 - 20:30");
    EXPECT_EQ(t->lb_distribute->text(), "一个名字很长很长的发行方");
    EXPECT_EQ(t->iv_distribute->imageURL(), picture("logo2.png"));
    // Only the texts and the logo come from the chosen programme. The large picture remains the
    // channel's own still4.png and not the choice's still5.png.
    EXPECT_EQ(t->iv_media->imageURL(), picture("still4.png"));
  }
  EXPECT_EQ(wide->lb_distribute->frame(), (ui::Rect{4, 143, 84, 20}));
  // The name starts at 4 and is cut at 6 × 14 = 84 points, and the logo follows after a gap of 4:
  // 4 + 84 + 4 = 92. On this tile, 188 wide, the limit of 188 - 54 = 134 is not reached.
  EXPECT_EQ(wide->iv_distribute->frame(), (ui::Rect{92, 143, 50, 20}));
  // The logo follows the name, but never past the tile's right edge less 54 pt.
  EXPECT_EQ(zhibo->lb_distribute->frame(), (ui::Rect{4, 108, 84, 20}));
  // Here the limit takes effect. The logo would again stand at 92, but the tile is 130 wide and
  // 130 - 54 = 76, so it moves left over the end of the long name.
  EXPECT_EQ(zhibo->iv_distribute->frame(), (ui::Rect{76, 108, 50, 20}));
  // The small design keeps its frames.
  EXPECT_EQ(small->lb_distribute->frame(), (ui::Rect{29, 89, 125, 10}));
  EXPECT_EQ(small->iv_distribute->frame(), (ui::Rect{0, 89, 26, 10}));

  // A short name: the logo right after it.
  auto shortName = channel("综合", "央", "still6.png", "logo1.png");
  zhibo->configureCellViewWithData(shortName);
  const double nameWidth = zhibo->lb_distribute->frame().size.width;
  EXPECT_LT(nameWidth, 84);
  // The 8 is the left inset of 4 plus the gap of 4. The sum is rounded down to a whole point, so
  // the expected value needs the same floor.
  EXPECT_EQ(zhibo->iv_distribute->frame().x(), std::floor(nameWidth + 8));

  // Something that is not a live record leaves every live design as it was.
  auto plain = programme("普通节目", "poster1.png");
  for (auto* t : designs) {
    // The state is taken per design, because they no longer show the same item: zhibo has the
    // short-named channel, while the other two still have the one with a choice.
    const auto before = t->media();
    const auto title = t->lb_tite->text();
    t->configureCellViewWithData(plain);
    EXPECT_EQ(t->media(), before);
    EXPECT_EQ(t->lb_tite->text(), title);
  }
}

TEST_F(AreaBlocksTest, TilesLoadOnceAndReportTheirTaps) {
  auto t = tile<commonVCellView>(ui::Rect{10, 10, 140, 140}, false);
  auto item = programme("山海之间", "poster1.png");
  t->configureCellViewWithData(item);
  EXPECT_EQ(t->iv_media->imageURL(), picture("poster1.png"));
  // The first picture has to be there before the item changes; otherwise the later comparison
  // could not tell a kept picture from one still loading.
  ASSERT_TRUE(picturesLoaded());
  const auto loaded = t->iv_media->image();
  // The very object again: nothing is reloaded, even after it changed.
  item->setPic_url(picture("poster2.png"));
  item->setTitle("改过的标题");
  // The tile compares the object and not its contents. Code that edits an item in place and wants
  // the tile to follow has to hand over a different object.
  t->configureCellViewWithData(item);
  EXPECT_EQ(t->iv_media->imageURL(), picture("poster1.png"));
  EXPECT_EQ(t->iv_media->image(), loaded);
  EXPECT_EQ(t->lb_media->text(), "山海之间");

  // Without a block a tap does nothing; with one it reports the place and the item.
  ASSERT_TRUE(zt::tap(t));
  // A single tile has no row to number it, so the test fills in the place itself. The tap then
  // reports these values, with tw_type still at its 0.
  t->location()->tw_section = 4;
  t->location()->tw_index = 2;
  t->selectMediaCell = [this](const std::shared_ptr<TWPathIndex>& place, const std::shared_ptr<MediaInfo>& m) {
    reports.push_back({*place, m});
  };
  ASSERT_TRUE(zt::tap(t));
  // Exactly one report also proves that the first tap, made before the block was set, was dropped
  // and not delivered later.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].place.tw_section, 4u);
  EXPECT_EQ(reports[0].place.tw_index, 2u);
  EXPECT_EQ(reports[0].place.tw_type, 0u);
  EXPECT_EQ(reports[0].item, item);
}

TEST_F(AreaBlocksTest, TheMapsRowsAreRegisteredUnderTheirNames) {
  for (const auto& entry : AreaViewFactory::AreaCodeMap()) {
    // Only entries of style 3 are checked for a row class in areaCell. An entry without a style
    // reads as -1 and is passed over.
    if (entry.value("style", -1) != 3) continue;
    const auto name = entry.value("areaCell", std::string());
    EXPECT_TRUE(std::dynamic_pointer_cast<MasterTableCell>(ui::ClassRegistry::makeCell(name))) << name;
  }
  for (const char* name : {"TuijianCell", "ZhiBoCell", "YShiCell", "ZiXunCell", "YuleCell", "TiYuCell", "CarToonCell"}) {
    auto cell = std::dynamic_pointer_cast<MasterTableCell>(ui::ClassRegistry::makeCell(name));
    ASSERT_TRUE(cell) << name;
    // The rows have their tiles as soon as they are made, before any section has been set.
    EXPECT_FALSE(cell->tiles().empty()) << name;
  }
}

TEST_F(AreaBlocksTest, NewFourCellLaysItsTilesAcrossTheScreen) {
  auto cell = row<NewFourCell>("NewFourCell", 0, 241);
  const auto tiles = cell->tiles();
  ASSERT_EQ(tiles.size(), 4u);
  // The second column starts at 6.5 + 150 + 6.5 = 163 and the second line at 6 + 120 + 6 = 132.
  // The tiles are ordered line by line, so index 2 is the lower left one.
  const std::vector<ui::Rect> frames = {{6.5, 6, 150, 120}, {163, 6, 150, 120}, {6.5, 132, 150, 120}, {163, 132, 150, 120}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(tiles[i]->frame(), frames[i]) << i;
    EXPECT_EQ(tiles[i]->location()->tw_index, i);
    EXPECT_EQ(tiles[i]->layer().borderColor, ui::Color::red());
    EXPECT_EQ(tiles[i]->layer().borderWidth, 1);
  }
  // A tile reports the section's own index.
  cell->configureCellWithCellDatas(section(5, posters(4)));
  ASSERT_TRUE(zt::tap(tiles[3]));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].place.tw_section, 5u);
  EXPECT_EQ(reports[0].place.tw_index, 3u);
  EXPECT_EQ(reports[0].item->title(), "晨光列车");
}

// A row reused for a shorter section empties the tiles past its items, as a fresh row has
// them, instead of keeping the items of the section it showed before.
TEST_F(AreaBlocksTest, AReusedRowEmptiesTheTilesPastTheItems) {
  auto four = row<NewFourCell>("NewFourCell", 0, 241);
  auto six = row<NewSixCell>("NewSixCell", 241, 390);
  // This row lies over the top 80 points of the four-tile row. The tiles tapped further down start
  // at y 132, so it does not cover them.
  auto headline = row<TouTiaoCell>("TouTiaoCell", 0, 80);
  four->configureCellWithCellDatas(section(1, posters(4)));
  six->configureCellWithCellDatas(section(1, posters(6)));
  headline->configureCellWithCellDatas(section(1, posters(1)));

  // The same three rows get shorter sections: four items become three, six become four, and one
  // becomes none. Tiles from that count on must lose what the first section gave them.
  four->configureCellWithCellDatas(section(2, posters(3)));
  six->configureCellWithCellDatas(section(2, posters(4)));
  headline->configureCellWithCellDatas(section(2, {}));
  struct Case {
    std::shared_ptr<MasterTableCell> cell;
    std::size_t shown;
  };
  for (const auto& c : std::vector<Case>{{four, 3}, {six, 4}, {headline, 0}}) {
    const auto tiles = c.cell->tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      const bool shown = i < c.shown;
      EXPECT_EQ(tiles[i]->media() != nullptr, shown) << i;
      // The tap block goes together with the item. If it stayed, an emptied tile would still
      // report a tap, with no item behind it.
      EXPECT_EQ(static_cast<bool>(tiles[i]->selectMediaCell), shown) << i;
      auto pictures = zt::findAllOf<ui::ImageView>(tiles[i]);
      ASSERT_FALSE(pictures.empty());
      if (!shown) {
        EXPECT_TRUE(pictures[0]->imageURL().empty()) << i;
        EXPECT_FALSE(pictures[0]->image()) << i;
      }
    }
  }
  EXPECT_EQ(six->tiles()[4]->media(), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<NewSixVCellView>(six->tiles()[5])->lb_Yshi->text(), "");
  // An emptied tile reports nothing.
  ASSERT_TRUE(zt::tap(four->tiles()[3]));
  EXPECT_TRUE(reports.empty());
  // A null item in the section empties its tile, and that tile reports no tap either.
  auto withHole = posters(4);
  // The gap lies in the middle of the list, so the item count alone cannot decide which tiles are
  // emptied; the row has to look at each entry.
  withHole[2] = nullptr;
  four->configureCellWithCellDatas(section(3, withHole));
  EXPECT_EQ(four->tiles()[2]->media(), nullptr);
  ASSERT_TRUE(zt::tap(four->tiles()[2]));
  EXPECT_TRUE(reports.empty());
  // Something that is not a section changes nothing.
  four->configureCellWithCellDatas(std::string("not a section"));
  // The title comes from the section set just before, so the unusable value neither emptied the
  // row nor replaced its items.
  EXPECT_EQ(four->tiles()[0]->media()->title(), "山海之间");
}

TEST_F(AreaBlocksTest, TabStripsShowTheSectionsTabs) {
  auto live = row<NewZhiBoCell>("NewZhiBoCell", 0, 410);
  auto films = row<YShiCell>("YShiCell", 0, 340);
  // The buttons are found by tag, 4444 for the first tab up to 4447 for the fourth. A dash stands
  // for a button that is missing or hidden, and an empty text for one that is visible but has no
  // title yet.
  const auto shownTitles = [](const std::shared_ptr<MasterTableCell>& cell) {
    std::vector<std::string> out;
    for (int n = 0; n < 4; ++n) {
      auto button = std::dynamic_pointer_cast<ui::Button>(cell->viewWithTag(4444 + n));
      out.push_back(button && !button->isHidden() ? button->titleForState(ui::ControlState::Normal) : "-");
    }
    return out;
  };
  // Before any section: the films' four tabs all show, the live row's fourth never.
  EXPECT_EQ(shownTitles(films), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(shownTitles(live), (std::vector<std::string>{"", "", "", "-"}));

  struct Case {
    int tabs;
    std::vector<std::string> live, films;
  };
  const std::vector<Case> cases = {
      {4, {"央视", "卫视", "地方", "-"}, {"央视", "卫视", "地方", "轮播"}},
      {2, {"央视", "卫视", "-", "-"}, {"央视", "卫视", "-", "-"}},
      {0, {"-", "-", "-", "-"}, {"-", "-", "-", "-"}},
  };
  // Both rows are reused from case to case while the tabs shrink from 4 to 2 to 0, so buttons
  // shown by one section must be hidden again by the next. With four tabs the live row drops the
  // last title, as it shows three at most.
  for (const auto& c : cases) {
    live->configureCellWithCellDatas(section(1, {}, tabs(c.tabs)));
    films->configureCellWithCellDatas(section(1, {}, tabs(c.tabs)));
    EXPECT_EQ(shownTitles(live), c.live) << c.tabs;
    EXPECT_EQ(shownTitles(films), c.films) << c.tabs;
  }
  // A section without a tab list hides them all.
  live->configureCellWithCellDatas(section(1, {}));
  EXPECT_EQ(shownTitles(live), (std::vector<std::string>{"-", "-", "-", "-"}));
}

TEST_F(AreaBlocksTest, ATabTapReportsAnItemMadeFromTheTab) {
  auto cell = row<NewZhiBoCell>("NewZhiBoCell", 0, 410);
  auto tabList = tabs(2);
  tabList[1]["clickType"] = "6";  // a number as text reads as its value
  cell->configureCellWithCellDatas(section(3, {}, tabList));
  // The tag is 4444 plus the tab's position, so 4445 is the second tab. The same position 1 comes
  // back below as tw_tag and, as text, as the item's position.
  auto second = std::dynamic_pointer_cast<ui::Button>(cell->viewWithTag(4445));
  ASSERT_TRUE(second);
  ASSERT_TRUE(zt::tap(second));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].place.tw_section, 3u);
  EXPECT_EQ(reports[0].place.tw_type, 1u);
  EXPECT_EQ(reports[0].place.tw_tag, 1u);
  EXPECT_EQ(reports[0].item->position(), "1");
  EXPECT_EQ(reports[0].item->clickParam(), "/live/tab1");
  EXPECT_EQ(reports[0].item->clickType(), 6);

  // A button past the section's tabs, and any tap without a block, report nothing.
  cell->clickTag(*std::dynamic_pointer_cast<ui::Button>(cell->viewWithTag(4446)));
  cell->selectMediaCell = nullptr;
  ASSERT_TRUE(zt::tap(second));
  // Neither call added a report. Tag 4446 means position 2 in a list of two tabs, and as that
  // button is hidden its handler is called directly; the second button has a tab behind it but no
  // longer a block.
  EXPECT_EQ(reports.size(), 1u);

  // The six-poster row has no buttons and its tab handler does nothing; its tiles report
  // section 2 whatever the section's index.
  auto six = row<NewSixCell>("NewSixCell", 0, 390);
  six->configureCellWithCellDatas(section(9, posters(6), tabs(2)));
  EXPECT_FALSE(six->viewWithTag(4444));
  // The row has no button of its own to tap, so a loose one with the first tab's tag is passed to
  // the handler.
  auto button = ui::make<ui::Button>();
  button->setTag(4444);
  six->clickTag(*button);
  EXPECT_EQ(reports.size(), 1u);
  ASSERT_TRUE(zt::tap(six->tiles()[4]));
  ASSERT_EQ(reports.size(), 2u);
  // The section was given index 9, yet the tile reports 2. Code that receives taps from this row
  // cannot use tw_section to find the section it was filled from.
  EXPECT_EQ(reports[1].place.tw_section, 2u);
  EXPECT_EQ(reports[1].place.tw_index, 4u);
}

TEST_F(AreaBlocksTest, FilmTabsReportTheirCategoryNumber) {
  auto cell = row<YShiCell>("YShiCell", 0, 340);
  struct Case {
    const char* title;
    std::uint32_t tag;
  };
  // A title outside the categories reports 0 (its missing position must not wrap around).
  const std::vector<Case> cases = {{"院线", 13}, {"体育", 7}, {"资讯", 1}, {"生活", 12}, {"纪录片", 0}, {"", 0}};
  fnd::Json tabList = fnd::Json::array();
  for (const auto& c : cases) tabList.push_back({{"title", c.title}, {"clickParam", c.title}, {"clickType", 3}});
  cell->configureCellWithCellDatas(section(4, {}, tabList));
  for (std::size_t n = 0; n < cases.size(); ++n) {
    // There are six cases but only four buttons in the strip, so loose buttons carry the tags 4444
    // to 4449. The handler finds the tab through the tag alone, so the button need not belong to
    // the row.
    auto button = ui::make<ui::Button>();
    button->setTag(4444 + static_cast<int>(n));
    cell->clickTag(*button);
    ASSERT_EQ(reports.size(), n + 1);
    // In this row tw_tag is the category's number and not the tab's position as in the live row:
    // the first tab, at position 0, reports 13.
    EXPECT_EQ(reports[n].place.tw_tag, cases[n].tag) << cases[n].title;
    EXPECT_EQ(reports[n].item->title(), cases[n].title);
    EXPECT_EQ(reports[n].place.tw_section, 4u);
  }
}

TEST_F(AreaBlocksTest, SnapshotsOfTheFourRows) {
  window()->setBackgroundColor(ui::Color::fromWhite(0.94));
  std::vector<std::shared_ptr<MediaInfo>> headlines = {programme("头条", "wide1.png")};
  auto headline = row<TouTiaoCell>("TouTiaoCell", 0, 80);
  headline->configureCellWithCellDatas(section(0, headlines));
  auto four = row<NewFourCell>("NewFourCell", 80, 241);
  std::vector<std::shared_ptr<MediaInfo>> stills;
  for (int i = 0; i < 4; ++i) stills.push_back(programme("剧照", "still" + std::to_string(i + 1) + ".png"));
  four->configureCellWithCellDatas(section(1, stills));
  ASSERT_TRUE(picturesLoaded());
  settle();
  EXPECT_TRUE(kt::writeScreenSnapshot("area-rows-headline-four.png"));
  // The next row is placed at y 0 as well, so the finished ones leave the window first and cannot
  // show up in its snapshot.
  headline->removeFromSuperview();
  four->removeFromSuperview();

  std::vector<std::shared_ptr<MediaInfo>> channels;
  const char* names[] = {"北方卫视", "东方频道", "南海电视", "西部综合"};
  const char* providers[] = {"北方传媒", "东方台", "南海", "西部广电"};
  // The channels use still3.png to still6.png. There are only three logos, so the fourth channel
  // takes logo1.png again.
  for (int i = 0; i < 4; ++i)
    channels.push_back(channel(names[i], providers[i], "still" + std::to_string(i + 3) + ".png",
                               "logo" + std::to_string(i % 3 + 1) + ".png"));
  auto live = row<NewZhiBoCell>("NewZhiBoCell", 0, 285);
  live->configureCellWithCellDatas(section(2, channels, tabs(3)));
  ASSERT_TRUE(picturesLoaded());
  settle();
  EXPECT_TRUE(kt::writeScreenSnapshot("area-rows-live.png"));
  live->removeFromSuperview();

  auto six = row<NewSixCell>("NewSixCell", 0, 390);
  six->configureCellWithCellDatas(section(3, posters(6)));
  ASSERT_TRUE(picturesLoaded());
  settle();
  EXPECT_TRUE(kt::writeScreenSnapshot("area-rows-six.png"));
}

// The older layout's live, programme and news tiles: distributor line, dashed rules, duration
// badges.
TEST_F(AreaBlocksTest, SnapshotOfTheOlderTiles) {
  window()->setBackgroundColor(ui::Color::fromWhite(0.94));
  auto picks = row<TuijianCell>("TuijianCell", 0, 383);
  auto lead = channel("晚间新闻", "北方传媒", "still1.png", "logo1.png");
  // The live channel comes first so that it lands in the row's first tile; the four plain
  // programmes follow it.
  std::vector<std::shared_ptr<MediaInfo>> items = {lead};
  for (int i = 0; i < 4; ++i) {
    auto m = programme(i < 2 ? "短片" : "周末剧场", "poster" + std::to_string(i + 1) + ".png");
    // The durations are 65, 1865, 3665 and 5465 seconds, shown as 01:05, 31:05, 01:01:05 and
    // 01:31:05, so one picture has badges both with and without hours.
    m->setDuration(std::to_string(65 + i * 1800));
    items.push_back(m);
  }
  picks->configureCellWithCellDatas(section(0, items));
  // The row above ends at y 383, so the single news tile at 390 stands clear of it and both fit
  // into one snapshot.
  auto news = tile<ZxSubCell>(ui::Rect{27, 390, 285, 76});
  auto story = programme("城市新闻", "still2.png");
  story->setDiscription("早高峰的地铁换乘站迎来新的指引标识，乘客找路更方便。");
  story->setDuration("3725");
  news->configureCellViewWithData(story);
  ASSERT_TRUE(picturesLoaded());
  settle();
  EXPECT_TRUE(kt::writeScreenSnapshot("area-tiles-older.png"));
}

}  // namespace
