// The filter panel: rows of option buttons from a filter page, one pick per row, the query and
// description it hands on, a one-row page applied at once, the lines of a long row, a reload
// that forgets the picks, and "确定" hidden while a failed first load leaves the panel empty.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Image.hpp"
#include "src/channel/screenView.hpp"
#include "tests/src/channel/ChannelFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

constexpr const char* kThreeRows = "/clt4/4G/mx7roct/qt/sx/yy/index.json";
constexpr const char* kOneRow = "/clt4/4G/mx7roct/qt/sx/zy/index.json";

fnd::Json option(const std::string& title, const std::string& piece) {
  return {{"title", title}, {"clickParam", piece}};
}

fnd::Json page(std::vector<std::pair<std::string, std::vector<fnd::Json>>> rows) {
  fnd::Json categorys = fnd::Json::array();
  for (auto& [name, options] : rows) categorys.push_back({{"typeName", name}, {"data", options}});
  return {{"categorys", categorys}};
}

class FilterPanelTest : public ct::ChannelFixture {
 protected:
  void SetUp() override {
    ct::ChannelFixture::SetUp();
    panel = ui::make<screenView>(ui::Rect{0, 120, 320, 400});
    panel->searchSXb = [this](const std::string& query, const std::string& titles) {
      handed.emplace_back(query, titles);
    };
    window()->addSubview(panel);
  }
  void load(const std::string& path) {
    panel->configView(path);
    waitForReplies();
    settle();
  }
  bool tapOption(int row, int option) {
    auto button = panel->optionButton(row, option);
    return button && zt::tap(button);
  }

  std::shared_ptr<screenView> panel;
  std::vector<std::pair<std::string, std::string>> handed;
};

// Two rows, A and B in the first, C in the second: B then A, and C. The query holds A's and C's
// pieces, each followed by "&", the description their titles, both in the same row order; B is
// in neither, and only the picked buttons look picked.
TEST_F(FilterPanelTest, PicksOfTwoRowsMakeTheQueryAndTheDescription) {
  panel->setData(page({{"类型", {option("甲", "a=1"), option("乙", "b=2")}}, {"地区", {option("丙", "c=3")}}}));
  ASSERT_TRUE(tapOption(0, 1));
  ASSERT_TRUE(tapOption(0, 0));
  ASSERT_TRUE(tapOption(1, 0));
  EXPECT_TRUE(handed.empty());
  ASSERT_TRUE(zt::tap(panel->rightBar()));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], std::make_pair(std::string("a=1&c=3&"), std::string("甲,丙")));
  EXPECT_EQ(panel->optionButton(0, 0)->titleColorForState(ui::ControlState::Normal), ui::Color::white());
  EXPECT_EQ(panel->optionButton(0, 1)->titleColorForState(ui::ControlState::Normal), ui::Color::gray());
  EXPECT_EQ(panel->optionButton(0, 0)->backgroundImageForState(ui::ControlState::Normal),
            ui::Image::named("episode_btn_now.png"));
}

// A page of one row is applied by the tap itself, without "确定".
TEST_F(FilterPanelTest, OneRowAppliesOnATap) {
  load(kOneRow);
  ASSERT_TRUE(tapOption(0, 1));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], std::make_pair(std::string("categoryId=9&type=音乐&"), std::string("音乐")));
}

// Four buttons to a line, 78.5 points apart; the fifth starts a line 40.5 points lower; the
// next row's label sits 10 points under the last line, its buttons 30 points under the label.
TEST_F(FilterPanelTest, LongRowWrapsOntoASecondLine) {
  load(kThreeRows);
  const std::pair<int, ui::Rect> expected[] = {
      {0, {0, 40, 70, 32}}, {1, {78.5, 40, 70, 32}}, {2, {157, 40, 70, 32}},
      {3, {235.5, 40, 70, 32}}, {4, {0, 80.5, 70, 32}},
  };
  for (const auto& [index, frame] : expected) {
    auto button = panel->optionButton(0, index);
    ASSERT_TRUE(button) << index;
    EXPECT_EQ(button->frame(), frame) << index;
  }
  ASSERT_TRUE(panel->optionButton(1, 0));
  EXPECT_EQ(panel->optionButton(1, 0)->frame().y(), 80.5 + 32 + 40);
  EXPECT_TRUE(zt::findText(panel, "地区"));
  EXPECT_FALSE(panel->optionButton(0, 5));
}

// Loading the page again rebuilds the rows and forgets every pick; with no pick "确定" hands on
// two empty texts.
TEST_F(FilterPanelTest, ReloadForgetsPicksAndNoPickSendsEmptyTexts) {
  load(kThreeRows);
  ASSERT_TRUE(tapOption(0, 2));
  ASSERT_TRUE(tapOption(2, 0));
  EXPECT_EQ(panel->dic().size(), 2u);
  load(kThreeRows);
  EXPECT_TRUE(panel->dic().empty());
  EXPECT_TRUE(panel->titlename().empty());
  ASSERT_TRUE(zt::tap(panel->rightBar()));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], std::make_pair(std::string(), std::string()));
  // A year sent as a number is shown as one; an option that is not a dictionary is a blank
  // button that picks nothing but the empty piece.
  panel->setData(fnd::Json{{"categorys", {{{"typeName", "年份"}, {"data", {{{"title", 2026}, {"clickParam", "year=2026"}}, 7}}}}}});
  EXPECT_EQ(panel->optionButton(0, 0)->titleForState(ui::ControlState::Normal), "2026");
  ASSERT_TRUE(tapOption(0, 1));
  EXPECT_EQ(handed.back(), std::make_pair(std::string("&"), std::string("")));
  // A reply without rows: no row, 40 points of rows, and "确定" still hands on.
  panel->setData(fnd::Json::object());
  EXPECT_EQ(panel->totalHeight, 40);
  EXPECT_FALSE(panel->optionButton(0, 0));
  ASSERT_TRUE(zt::tap(panel->rightBar()));
  EXPECT_EQ(handed.size(), 3u);
}

// A failed first load leaves only "返回"; a later load shows "确定" again, and a failure after
// that keeps the rows and the button.
TEST_F(FilterPanelTest, FailedFirstLoadHidesConfirm) {
  server->faults().add({.ac = "index", .closeAfterBytes = 0});
  load(kThreeRows);
  EXPECT_TRUE(panel->rightBar()->isHidden());
  EXPECT_FALSE(panel->optionButton(0, 0));
  // The data centre's own report of the lost connection.
  ASSERT_TRUE(zt::tapAlertButton("确定"));
  load(kThreeRows);
  EXPECT_FALSE(panel->rightBar()->isHidden());
  ASSERT_TRUE(panel->optionButton(0, 0));
  server->faults().add({.ac = "index", .body = R"({"code":5,"msg":"忙"})"});
  load(kThreeRows);
  EXPECT_FALSE(panel->rightBar()->isHidden());
  EXPECT_TRUE(panel->optionButton(0, 4));
  int backs = 0;
  panel->backsB = [&] { ++backs; };
  ASSERT_TRUE(zt::tap(panel->backButton()));
  EXPECT_EQ(backs, 1);
}

}  // namespace
