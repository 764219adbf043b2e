// The related programmes list and its request, and the programme grid under its carousel: rows
// and their backgrounds, rows of records that lack a field, taps, the parameters sent, the
// sections of the grid, and both views filled from the stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/channel/ZEVO_Theater_Title_View.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/detail/ProjectDetailsCell.hpp"
#include "src/detail/ProjectDetailsView.hpp"
#include "src/detail/recommendedModel.hpp"
#include "src/detail/recommendedView.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "tests/src/detail/TabViewsFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dt {
namespace {

using Text = std::optional<std::string>;

// The one name is stored as both name and title, because the list test reads name() back and the
// grid test reads title(). A nullopt argument reaches the setter unchanged, which is how a record
// that lacks a field is made. The defaults give a record a description and a picture address, so a
// test names only what it cares about.
std::shared_ptr<MediaInfo> programme(const Text& name, const Text& description = "一句介绍",
                                     const Text& picture = "http://127.0.0.1:1/none.png") {
  auto item = std::make_shared<MediaInfo>();
  item->setName(name);
  item->setTitle(name);
  item->setDiscription(description);
  item->setPic_url(picture);
  return item;
}

std::shared_ptr<MediaSectionInfo> section(const std::string& name, std::vector<std::shared_ptr<MediaInfo>> items) {
  auto made = std::make_shared<MediaSectionInfo>();
  made->setSectionName(name);
  made->setMediaList(std::move(items));
  return made;
}

class RelatedListsTest : public TabViewsFixture {
 protected:
  // The view goes into the window first, then gets its records, then an empty std::any as its
  // data; the records come from setRecommendedList() alone. The closing layout pass comes last so
  // that the table's cells exist when row() looks them up. At 86 points a row, four rows come to
  // 344 of the 388 given here.
  std::shared_ptr<recommendedView> list(std::vector<std::shared_ptr<MediaInfo>> items) {
    auto view = ui::make<recommendedView>(ui::Rect{0, 0, 320, 388});
    show(view);
    view->setRecommendedList(std::move(items));
    view->setData(std::any());
    view->recommendedTB()->layoutIfNeeded();
    return view;
  }

  // Gives null when there is no cell at that index or when it is not a ChannelCell, so a test
  // checks the result before it relies on it.
  static std::shared_ptr<ChannelCell> row(const recommendedView& view, int index) {
    return std::dynamic_pointer_cast<ChannelCell>(view.recommendedTB()->cellForRowAtIndexPath({0, index}));
  }

  // Sections go in one setData() call each, and the view adds them up. Their order matters: the
  // first feeds the carousel, and the later ones become the sections of the grid. Each std::any
  // holds a shared_ptr to MediaSectionInfo, the type the view has to cast back to.
  std::shared_ptr<ProjectDetailsView> grid(const std::vector<std::shared_ptr<MediaSectionInfo>>& sections) {
    auto view = ui::make<ProjectDetailsView>(ui::Rect{0, 0, 320, 568});
    show(view);
    for (const auto& s : sections) view->setData(std::any(s));
    window()->layoutIfNeeded();
    return view;
  }
};

TEST_F(RelatedListsTest, RowsAlternateTheirBackgroundsAndATapHandsOverTheProgramme) {
  auto view = list({programme("山海之间"), programme("星河旅人"), programme("江南小馆")});
  ASSERT_EQ(view->recommendedTB()->numberOfRowsInSection(0), 3);
  // Each pair is the normal picture and the pressed one. Even rows are shallow and odd rows deep,
  // so row 2 repeats row 0; a third row is needed to tell alternation from a plain first and
  // second.
  const char* backgrounds[][2] = {{"list_shallow.png", "list_shallow_pressed.png"},
                                  {"list_deep.png", "list_deep_pressed.png"},
                                  {"list_shallow.png", "list_shallow_pressed.png"}};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    auto cell = row(*view, r);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "TableSampleIdentifier");
    EXPECT_EQ(cell->frame().height(), 86);
    EXPECT_EQ(cell->layer().contents, ui::Image::named(backgrounds[r][0]));
    auto pressed = std::dynamic_pointer_cast<ui::ImageView>(cell->selectedBackgroundView());
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->image(), ui::Image::named(backgrounds[r][1]));
    EXPECT_EQ(cell->lblLenth()->text(), "一句介绍");
  }
  EXPECT_EQ(row(*view, 1)->lblName()->text(), "星河旅人");

  // The block's arguments are copied into pairs, so one comparison checks the programme, its row
  // and that the tap was reported once.
  std::vector<std::pair<std::string, int>> picked;
  view->setSelectCell([&](const auto& item, const ui::IndexPath& path) {
    picked.emplace_back(item->name().value_or("?"), path.row);
  });
  ASSERT_TRUE(zt::tapRow(view->recommendedTB(), {0, 2}));
  EXPECT_EQ(picked, (std::vector<std::pair<std::string, int>>{{"江南小馆", 2}}));
  // The tapped row is deselected again, so its pressed background doesn't stay behind.
  EXPECT_FALSE(view->recommendedTB()->indexPathForSelectedRow());
}

TEST_F(RelatedListsTest, ARowWithoutAFieldShowsNothingOfTheRowBefore) {
  auto view = list({programme("山海之间", "纪录片", "http://127.0.0.1:1/a.png"), programme("星河旅人")});
  // Both cells are kept so that the second fill can be compared with them by pointer.
  auto first = row(*view, 0), second = row(*view, 1);
  ASSERT_EQ(first->lblName()->text(), "山海之间");

  // The same cells again, for records that lack their name, description and picture.
  const Text none;
  view->setRecommendedList({programme(none, none, none), programme("星河旅人", none, "http://127.0.0.1:1/b.png")});
  view->setData(std::any());
  view->recommendedTB()->layoutIfNeeded();
  auto reused = row(*view, 0);
  // Either cell may come back for row 0, as the order of reuse is not part of the contract. That
  // it is one of them matters: a new cell would have blank labels anyway, and the checks below
  // would prove nothing about clearing the old values.
  EXPECT_TRUE(reused == first || reused == second);
  EXPECT_EQ(reused->lblName()->text(), "");
  EXPECT_EQ(reused->lblLenth()->text(), "");
  EXPECT_EQ(reused->imageViewMediaImg()->imageURL(), "");
  // With no address the cell has to go back to the placeholder; otherwise it could keep the
  // picture of the programme it showed before.
  EXPECT_EQ(reused->imageViewMediaImg()->image(), ui::Image::named("picture_bg.png"));
  // Row 1 has a name and a picture but no description, so a missing field is cleared on its own
  // and not just when the whole record is empty.
  EXPECT_EQ(row(*view, 1)->lblLenth()->text(), "");
}

TEST_F(RelatedListsTest, TheRelatedRequestSendsItsElevenParameters) {
  // A null Json doubles as the mark that nothing has arrived yet, which is what the wait below
  // tests.
  fnd::Json reply;
  recommendedModel model;
  model.setModelFinishBlock([&](const std::any& result) { reply = std::any_cast<fnd::Json>(result); });
  model.requestDataWithContentID("zv1002", std::nullopt);
  ASSERT_TRUE(runUntil([&] { return !reply.is_null(); }, 10));

  const auto entries = server->journal().entries();
  ASSERT_FALSE(entries.empty());
  const auto& sent = entries.back();
  EXPECT_EQ(sent.group, "/Internet");
  EXPECT_EQ(sent.ac, "program");
  EXPECT_EQ(sent.refusal, 0);
  // The absent product id is sent as an empty string; the parameter is not left out.
  const std::map<std::string, std::string> expected = {
      {"f", "likeProgram"},     {"pcode", "4"},         {"contentid", "zv1002"},
      {"productid", ""},        {"lan", "1"},           {"eggpain", "true"},
      {"orderby", "createtime"}, {"otherAttrs", recommendedModel::kOtherAttrs},
      {"pno", "1"},             {"psize", "4"},         {"ptype", "1"}};
  const auto built = recommendedModel::params("zv1002", std::nullopt);
  // The equal sizes, together with the lookup of each expected key, rule out both a missing
  // parameter and an extra one.
  EXPECT_EQ(built.size(), expected.size());
  for (const auto& [key, value] : expected) {
    // The "?" default separates an absent key from an empty value. Without it a lost productid
    // would pass as "".
    EXPECT_EQ(built.value(key, "?"), value) << key;
    if (key == "pcode") continue;  // the service client's own product code takes its place
    ASSERT_TRUE(sent.params.count(key)) << key;
    EXPECT_EQ(sent.params.at(key), value) << key;
  }
  // The whole reply: four other programmes of the catalogue, those after the one asked for.
  const auto& data = reply["info"]["data"];
  ASSERT_EQ(data.size(), 4u);
  EXPECT_EQ(data[0]["contentId"], "zv1003");
  for (const auto& item : data) EXPECT_NE(item["contentId"], "zv1002");

  // A refusal of the service reaches the failed block.
  server->faults().add({.ac = "program", .f = "likeProgram", .body = R"({"code": 5001, "msg": "忙"})"});
  // The flag is separate from the error because the failed block may be called with nullopt. The
  // wait then still ends, and the assertion after it reports the lack of an error.
  std::optional<ServiceError> failure;
  bool failed = false;
  model.setModelFailedBlock([&](const std::optional<ServiceError>& error) {
    failure = error;
    failed = true;
  });
  model.requestDataWithContentID(std::nullopt, std::nullopt);
  ASSERT_TRUE(runUntil([&] { return failed; }, 10));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, 5001);
  // An absent content id follows the same rule as the product id: it is sent, but empty.
  EXPECT_EQ(server->journal().entries().back().params.at("contentid"), "");
}

TEST_F(RelatedListsTest, TheProgrammeGridShowsTheFirstSectionAsItsCarousel) {
  // The manual clock is set before a grid is made, so the carousel turns its pages when advance()
  // is called and not while the test is busy elsewhere.
  useManualClock();
  std::vector<Text> picked;
  auto banner = section("焦点", {programme("山海之间"), programme("星河旅人"), programme("江南小馆")});

  // With a single section everything goes to the carousel: three pages above a grid of no
  // sections, whose header still keeps its 144 points. The view is then taken out of the window so
  // that it can't get in the way of the second one.
  auto alone = grid({banner});
  EXPECT_EQ(alone->kv_view()->totalPages(), 3);
  EXPECT_EQ(alone->gv_theater()->numberOfSections(), 0);
  EXPECT_EQ(alone->gv_theater()->gridHeaderView()->frame(), (ui::Rect{0, 0, 320, 144}));
  alone->removeFromSuperview();

  auto view = grid({banner, section("热播", {programme("晨光列车"), programme("云端之城")}),
                    section("少儿", {programme("竹林故事")})});
  // The block may be handed a null item, which is recorded as "nothing" so that such a call shows
  // up in the list of picks.
  view->setSelectCellBlock([&](const auto& item) { picked.push_back(item ? item->title() : Text("nothing")); });
  auto& gv = *view->gv_theater();
  // Three sections went in and two are counted, so grid section 0 is the second one given and
  // section 1 the third.
  ASSERT_EQ(gv.numberOfSections(), 2);
  EXPECT_EQ(gv.numberOfItemsInSection(0), 2);
  EXPECT_EQ(gv.numberOfItemsInSection(1), 1);
  EXPECT_EQ(gv.cellSize(), (ui::Size{150, 150}));
  EXPECT_EQ(gv.cellPadding(), (ui::Size{7.2, 5.9}));
  for (int s = 0; s < 2; ++s) {
    auto header = std::dynamic_pointer_cast<ZEVO_Theater_Title_View>(gv.headerViewForSection(s));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->leftLabel()->text(), s == 0 ? "热播" : "少儿");
    EXPECT_FALSE(header->rightButton());
    EXPECT_EQ(header->section(), static_cast<std::uint32_t>(s));
  }
  // The path is section, then item: {0, 1} is the second programme of the first grid section.
  auto cell = std::dynamic_pointer_cast<ProjectDetailsCell>(gv.cellForItemAtIndexPath({0, 1}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->label()->text(), "云端之城");
  EXPECT_EQ(cell->layer().borderWidth, 0.6);

  ASSERT_TRUE(zt::tap(cell));
  EXPECT_TRUE(gv.indexPathsForSelectedItems().empty());
  // The carousel moves on to its third page, which a tap opens.
  advance(5.1);
  // Pages count from 0, so page 2 is the last of the three.
  ASSERT_EQ(view->kv_view()->currentPage(), 2);
  EXPECT_EQ(view->kv_view()->titleLabel()->text(), "江南小馆");
  ASSERT_TRUE(zt::tap(view->kv_view()));
  // Page 7 lies beyond the three programmes. The block is still called, with a null item, and the
  // view must not index its list with that number.
  view->didClickPage(*view->kv_view(), 7);
  EXPECT_EQ(picked, (std::vector<Text>{"云端之城", "江南小馆", "nothing"}));
}

TEST_F(RelatedListsTest, SnapshotsOfTheRelatedListAndTheProgrammeGridFromTheStandIn) {
  auto items = related("zv1001", std::nullopt);
  ASSERT_EQ(items.size(), 4u);
  auto view = list(items);
  // Pictures arrive after the layout, so a snapshot taken at once could show placeholders and
  // differ from run to run.
  ASSERT_TRUE(waitForPictures(view));
  EXPECT_EQ(row(*view, 0)->lblName()->text(), items[0]->name());
  snapshot(*view, "related-list");
  view->removeFromSuperview();

  // The first related list fills the carousel and the other two the grid sections. An absent
  // product id and an empty one are both used here.
  auto topic = grid({section("焦点", related("zv1006", std::nullopt)), section("相关推荐", related("zv1005", "")),
                     section("猜你喜欢", related("zv5001", ""))});
  ASSERT_TRUE(waitForPictures(topic));
  snapshot(*topic, "programme-grid");
}

}  // namespace
}  // namespace dt
