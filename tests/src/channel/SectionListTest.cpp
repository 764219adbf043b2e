// The section list's data source and delegate in a plain table, as the area list builds them:
// a row per section made by the area layout's class, title bars with the more link, row and
// header heights by area code, and a list that stays at its top when pulled down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/TableView.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/channel/ZEVO_Theater_Title_View.hpp"
#include "src/channel/channelDataSource.hpp"
#include "src/channel/channelDelegate.hpp"
#include "src/channel/twelveGroupCenter.hpp"
#include "src/channel/twelveGroupView.hpp"
#include "src/kit/AreaGridViewCell.hpp"
#include "src/kit/AreaTableViewCell.hpp"
#include "src/kit/ZEVO_Theater_GridView_Cell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "tests/src/channel/ChannelFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

std::shared_ptr<MediaSectionInfo> section(std::optional<std::string> areaCode, std::size_t items,
                                          std::optional<std::string> name = "栏目",
                                          std::optional<std::string> more = std::nullopt) {
  auto s = std::make_shared<MediaSectionInfo>();
  s->setAreaCode(std::move(areaCode));
  s->setSectionName(std::move(name));
  s->setMorename(std::move(more));
  s->setAreaName("资讯");
  std::vector<std::shared_ptr<MediaInfo>> list;
  for (std::size_t i = 0; i < items; ++i) {
    auto m = std::make_shared<MediaInfo>();
    m->setTitle("节目" + std::to_string(i + 1));
    list.push_back(m);
  }
  s->setMediaList(list);
  return s;
}

class SectionListTest : public ct::ChannelFixture {
 protected:
  void SetUp() override {
    ct::ChannelFixture::SetUp();
    // The section list as the area list makes it.
    source = std::make_shared<channelDataSource>(
        "channelCell", TableDataSource::cellClassOf<ChannelCell>(),
        [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item) {
          if (auto row = std::dynamic_pointer_cast<TWCell>(cell)) row->configureCellWithCellDatas(item);
        });
    delegate = std::make_shared<channelDelegate>();
    delegate->clickMore = [this](const std::shared_ptr<MediaSectionInfo>& s) { moreTapped.push_back(s); };
    table = ui::make<ui::TableView>(window()->bounds(), ui::TableViewStyle::Plain);
    table->setDataSource(source);
    table->setDelegate(delegate);
  }
  void TearDown() override {
    fnd::UserDefaults::standard().remove(AreaGridViewCell::kShowFooterKey);
    ct::ChannelFixture::TearDown();
  }

  void show(const std::vector<std::shared_ptr<MediaSectionInfo>>& sections) {
    source->tableItems.assign(sections.begin(), sections.end());
    delegate->tableItems = sections;
    if (!table->superview()) window()->addSubview(table);
    table->reloadData();
    window()->layoutIfNeeded();
    settle();
  }

  // The sections of the stand-in's news group page.
  std::vector<std::shared_ptr<MediaSectionInfo>> loadNewsPage() {
    std::vector<std::shared_ptr<MediaSectionInfo>> sections;
    bool ended = false;
    auto model = std::make_shared<twelveGroupCenter>();
    model->setModelFinishBlock([&](const std::any& result) {
      if (const auto* s = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&result))
        sections.push_back(*s);
      else
        ended = true;
    });
    model->requestDatas("/clt4/czpd/xw/IPHONE/sy/index.json");
    EXPECT_TRUE(runUntil([&] { return ended; }, 10));
    waitForReplies();
    return sections;
  }

  std::shared_ptr<ZEVO_Theater_Title_View> header(int s) {
    return std::dynamic_pointer_cast<ZEVO_Theater_Title_View>(delegate->viewForHeaderInSection(*table, s));
  }

  std::shared_ptr<channelDataSource> source;
  std::shared_ptr<channelDelegate> delegate;
  std::shared_ptr<ui::TableView> table;
  std::vector<std::shared_ptr<MediaSectionInfo>> moreTapped;
};

TEST_F(SectionListTest, RowAndHeaderHeightsFollowTheAreaCode) {
  struct Case {
    std::optional<std::string> code;
    std::size_t items;
    double row;
    double header;
  };
  const Case cases[] = {
      {"12", 7, 156 * 3 + 7 * 4, 36},  // a grid of three a row: 496
      {"16", 5, 430, 36},              // one programme row each
      {"63", 2, 172, 36},
      {"12", 0, 7, 36},                // an empty grid keeps its padding
      {"16", 0, 0, 36},
      {"83", 3, 185, 0},               // a banner row, without a title bar
      {"1", 1, 185, 0},
      {"4", 4, 285, 36},               // a fixed row: its own height, whatever the items
      {"9", 2, 172, 36},               // no layout of its own: laid out as 16
      {std::nullopt, 2, 172, 36},
  };
  std::vector<std::shared_ptr<MediaSectionInfo>> sections;
  for (const auto& c : cases) sections.push_back(section(c.code, c.items));
  show(sections);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].code.value_or("none"));
    const int s = static_cast<int>(i);
    EXPECT_DOUBLE_EQ(delegate->heightForRowAtIndexPath(*table, {s, 0}), cases[i].row);
    EXPECT_DOUBLE_EQ(delegate->heightForHeaderInSection(*table, s), cases[i].header);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({s, 0}).size.height, cases[i].row);
  }
  // A banner layout is one fixed height, however many pages; no items per row counts as one.
  EXPECT_EQ(channelDelegate::rowHeight({{"style", 2}, {"hcount", 1}, {"cellsize", "{320,150}"}}, 9), 185);
  EXPECT_EQ(channelDelegate::rowHeight({{"style", 0}, {"hcount", 0}, {"cellsize", "{320,60}"}}, 3), 180);
  // Outside the sections: nothing.
  EXPECT_EQ(delegate->heightForRowAtIndexPath(*table, {40, 0}), 0);
  EXPECT_FALSE(delegate->viewForHeaderInSection(*table, 40));
}

TEST_F(SectionListTest, EachSectionIsARowOfItsLayoutUnderItsTitleBar) {
  fnd::UserDefaults::standard().setBool(AreaGridViewCell::kShowFooterKey, true);
  const auto sections = loadNewsPage();
  ASSERT_EQ(sections.size(), 4u);
  show(sections);
  EXPECT_EQ(table->numberOfSections(), 4);
  EXPECT_EQ(table->numberOfRowsInSection(0), 1);

  // The poster grid: its source answers the layout, its items are the section's programmes.
  auto grid = std::dynamic_pointer_cast<AreaGridViewCell>(table->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->areaviewDelegate(), source);
  EXPECT_EQ(fnd::UserDefaults::standard().boolean(AreaGridViewCell::kShowFooterKey), std::optional<bool>(false));
  ASSERT_EQ(grid->myGridView()->numberOfItemsInSection(0), 7);
  auto tile = std::dynamic_pointer_cast<ZEVO_Theater_GridView_Cell>(grid->myGridView()->cellForItemAtIndexPath({0, 1}));
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->label()->text(), "今日天气");
  // Every programme knows the page it came from.
  for (const auto& m : sections[0]->mediaList()) EXPECT_EQ(m->categoryName(), "资讯");

  // A programme list: ChannelCell rows by name, no longer empty rows.
  table->scrollToRowAtIndexPath({1, 0}, ui::TableViewScrollPosition::Top, false);
  window()->layoutIfNeeded();
  auto list = std::dynamic_pointer_cast<AreaTableViewCell>(table->cellForRowAtIndexPath({1, 0}));
  ASSERT_TRUE(list);
  list->layoutIfNeeded();
  auto row = std::dynamic_pointer_cast<ChannelCell>(list->myTalbleView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(row) << zt::dump(list);
  EXPECT_EQ(row->lblName()->text(), "新闻早班车");
  EXPECT_EQ(row->lblLenth()->text(), "每天早上七点");

  // Title bars: the name, the more link where the section has one.
  auto focus = header(0);
  ASSERT_TRUE(focus);
  EXPECT_EQ(focus->frame(), (ui::Rect{0, 0, 320, 26}));
  EXPECT_EQ(focus->leftLabel()->text(), "焦点");
  ASSERT_TRUE(focus->rightButton());
  EXPECT_EQ(focus->rightButton()->currentTitle(), "更多>>");
  EXPECT_EQ(focus->section(), 0u);
  auto topics = header(2);
  EXPECT_EQ(topics->leftLabel()->text(), "专题");
  EXPECT_FALSE(topics->rightButton());
  EXPECT_EQ(delegate->heightForHeaderInSection(*table, 2), 0);

  // The more link reports its section, also when the block came after the bar was made.
  table->scrollToRowAtIndexPath({0, 0}, ui::TableViewScrollPosition::Top, false);
  window()->layoutIfNeeded();
  settle();
  auto shown = zt::findAllOf<ZEVO_Theater_Title_View>(table);
  ASSERT_FALSE(shown.empty());
  std::vector<std::string> later;
  delegate->clickMore = [&](const std::shared_ptr<MediaSectionInfo>& s) {
    moreTapped.push_back(s);
    later.push_back(s->sectionName().value_or(""));
  };
  zt::tapAt(*window(), shown.front()->rightButton()->convertPoint({10, 13}, nullptr));
  ASSERT_EQ(moreTapped.size(), 1u);
  EXPECT_EQ(moreTapped[0], sections[0]);
  EXPECT_EQ(later, std::vector<std::string>{"焦点"});
  // A title bar without a block owner does nothing.
  delegate->clickMore = nullptr;
  zt::tapAt(*window(), shown.front()->rightButton()->convertPoint({10, 13}, nullptr));
  EXPECT_EQ(moreTapped.size(), 1u);
  table->setContentOffset({0, 0});
  waitForPictures();
  snapshot("channel-section-list");
  // Further down: the programme rows under their title bar, and the sections after them.
  table->setContentOffset({0, table->rectForRowAtIndexPath({1, 0}).origin.y - 36});
  window()->layoutIfNeeded();
  waitForPictures();
  snapshot("channel-section-rows");
}

TEST_F(SectionListTest, PullingPastTheTopLeavesTheListAtItsTop) {
  show({section("16", 12), section("16", 12)});
  zt::drag(table, {160, 100}, {160, 260});
  EXPECT_EQ(table->contentOffset().y, 0);
  settle();
  EXPECT_EQ(table->contentOffset().y, 0);
  // Scrolling down still works.
  zt::drag(table, {160, 300}, {160, 100});
  EXPECT_GT(table->contentOffset().y, 0);
}

}  // namespace

namespace {

TEST_F(SectionListTest, TheGroupViewBannersItsFirstSectionOverTheList) {
  auto view = ui::make<twelveGroupView>(ui::Rect{0, 0, 320, 400});
  window()->addSubview(view);
  EXPECT_EQ(view->tableView()->frame(), (ui::Rect{0, 0, 320, 363}));
  EXPECT_EQ(view->tableView()->separatorStyle, ui::TableViewCellSeparatorStyle::None);
  EXPECT_EQ(view->tableView()->tableHeaderView()->frame().size.height, 144);
  ASSERT_EQ(view->viewWithTag(twelveGroupView::kBannerTag), view->banner());
  EXPECT_EQ(view->banner()->frame(), (ui::Rect{8, 6, 304, 132}));
  EXPECT_EQ(view->numberOfPages(), 0);

  view->tableDataSource = source;
  view->tableDelegate = delegate;
  const auto first = section("16", 3);
  view->setData(first);
  view->setData(42);  // not a section: nothing
  view->setData(section("12", 5));
  EXPECT_EQ(view->array_sections().size(), 2u);
  EXPECT_EQ(view->tableView()->numberOfSections(), 2);
  EXPECT_EQ(delegate->tableItems.size(), 2u);
  EXPECT_EQ(view->numberOfPages(), 3);
  EXPECT_EQ(view->titleAtIndex(1), "节目2");
  EXPECT_FALSE(view->titleAtIndex(3));
  auto page = view->pageAtIndex(0);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->frame().size, view->banner()->bounds().size);
  auto picture = zt::find<TWImageView>(page);
  ASSERT_TRUE(picture);

  std::vector<std::string> opened;
  view->didDA = [&](const std::shared_ptr<MediaInfo>& m) { opened.push_back(m->title().value_or("")); };
  view->didClickPage(*view->banner(), 2);
  view->didClickPage(*view->banner(), 9);  // past the end: nothing
  EXPECT_EQ(opened, std::vector<std::string>{"节目3"});
  int backs = 0;
  view->backs();  // no block: nothing
  view->backB = [&] { ++backs; };
  view->backs();
  EXPECT_EQ(backs, 1);
}

}  // namespace
