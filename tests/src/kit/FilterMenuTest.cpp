/*
 * Drives two filter widgets on a key window with a manual clock: a panel with one segmented row
 * for each option group, and a drop-down list of titles. The panel tests parse JSON groups, choose
 * options by writing selectedIndex or by tapping, and read back the joined parameters and
 * description. The drop-down tests run each opening or closing animation to its end before they
 * read a frame or tap a row. Recording delegates note the state at the moment they are called, so
 * the order of events can be checked as well as the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "src/kit/RightMenuView.hpp"
#include "src/kit/WYTableview.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

using Groups = std::vector<std::shared_ptr<ScreenSectionInfo>>;

// The literal has to be valid JSON, since value() is taken without a check.
std::shared_ptr<ScreenSectionInfo> group(const char* json) {
  auto section = std::make_shared<ScreenSectionInfo>();
  section->setupWithDictionary(fnd::json::parse(json).value());
  return section;
}

Groups serverGroups() {
  // categoryId is text in the first group and a number in the second. The second list has four
  // entries, but the empty object and the bare string drop out, which leaves two options behind
  // the leading "全部".
  return {group(R"({"categoryId":"3","typeName":"类型","data":[{"title":"动作","clickParam":"type=1"},
                   {"title":"喜剧","clickParam":"type=2"}]})"),
          group(R"({"categoryId":4,"typeName":"年代","data":[{"title":"2024","clickParam":"year=2024"}, {},
                   "x", {"title":"更早","clickParam":""}]})"),
          ScreenSectionInfo::orderBySection()};
}

// Copies the indices out of the groups during the call. The groups are shared with the panel and
// change with later choices, so keeping the pointers would show the newest state instead of the
// reported one.
struct MenuRecorder : menuViewDelegate {
  int calls = 0;
  std::vector<int> lastChoices;
  void menuViewDidSelectParam(RightMenuView&, const Groups& groups) override {
    ++calls;
    lastChoices.clear();
    for (const auto& g : groups) lastChoices.push_back(g->selectedIndex);
  }
};

class FilterMenuTest : public kt::KitTest {};

TEST_F(FilterMenuTest, GroupsFromTheServiceStartWithAll) {
  const Groups groups = serverGroups();
  EXPECT_EQ(groups[0]->categoryType, 3);
  EXPECT_EQ(groups[0]->titlesForSection(), (std::vector<std::string>{"全部", "动作", "喜剧"}));
  // Only dictionaries with something in them become options.
  EXPECT_EQ(groups[1]->titlesForSection(), (std::vector<std::string>{"全部", "2024", "更早"}));
  EXPECT_EQ(groups[2]->titlesForSection(), (std::vector<std::string>{"最新更新", "最热点击"}));
  // The added "全部" sits at index 0 with an empty parameter, so the service's own options start at
  // index 1.
  EXPECT_EQ(groups[0]->itemAtIndex(0)->clickParam, "");
  // Three options occupy indices 0 to 2; an index past either end gives an empty pointer.
  EXPECT_FALSE(groups[0]->itemAtIndex(3));
  EXPECT_FALSE(groups[0]->itemAtIndex(-1));
  // A group without options gets no "全部" either, so its data stays empty.
  EXPECT_TRUE(group(R"({"typeName":"空","data":[]})")->data.empty());
}

TEST_F(FilterMenuTest, ChoicesMakeParametersAndADescription) {
  // Parameters are joined with "&" even when a part is empty: {1, 2, 1} gives "type=1", "" and
  // "orderby=playcount", hence "type=1&&orderby=playcount". The description instead leaves out
  // options whose parameter is empty, so "全部" and "更早" do not appear in it.
  struct Case {
    std::vector<int> choices;
    std::string parameters, description;
    bool isDefault;
  } cases[] = {
      {{0, 0, 1}, "&&orderby=playcount", "最热点击", false},
      {{0, 0, 0}, "&&orderby=createtime", "最新更新", true},
      {{2, 1, 0}, "type=2&year=2024&orderby=createtime", "喜剧/2024/最新更新", false},
      {{1, 2, 1}, "type=1&&orderby=playcount", "动作/最热点击", false},  // "更早" filters nothing
  };
  for (const auto& c : cases) {
    auto menu = ui::make<RightMenuView>(serverGroups());
    // The index is written straight into the group the panel holds, so no tap or delegate is
    // involved. Every group gets a value in each case, so no choice carries over.
    for (std::size_t k = 0; k < c.choices.size(); ++k) menu->dataArray()[k]->selectedIndex = c.choices[k];
    EXPECT_EQ(menu->selectedParameters(), c.parameters);
    EXPECT_EQ(menu->selectedDescriptionText(), c.description);
    EXPECT_EQ(menu->isDefaultScreenParameters(), c.isDefault);
  }
  // With no groups there is nothing that differs from the default, and both strings are empty.
  auto empty = ui::make<RightMenuView>(Groups{});
  EXPECT_TRUE(empty->isDefaultScreenParameters());
  EXPECT_EQ(empty->selectedParameters(), "");
  EXPECT_EQ(empty->selectedDescriptionText(), "");
}

TEST_F(FilterMenuTest, TapsChooseAndTheClearNoticeResetsSilently) {
  auto menu = ui::make<RightMenuView>(serverGroups());
  auto recorder = std::make_shared<MenuRecorder>();
  menu->delegate = recorder;
  window()->addSubview(menu);
  // The panel starts closed, with no height, yet its rows are already placed: 30 points each,
  // which puts the third at y 60.
  EXPECT_EQ(menu->frame(), (ui::Rect{0, 65, 320, 0}));
  ASSERT_EQ(menu->segmentControls().size(), 3u);
  EXPECT_EQ(menu->segmentControls()[2]->frame(), (ui::Rect{0, 60, 320, 30}));
  EXPECT_EQ(menu->segmentControls()[0]->style(), XTSegmentControl::Highlight);

  menu->setFrame({0, 65, 320, 90});  // the host opens it
  const auto& row = menu->segmentControls()[0];
  // Aims at the middle of the third option; 15 is half the row's height.
  row->doTap({row->itemFrames()[2].midX(), 15});
  menu->segmentControls()[2]->doTap({menu->segmentControls()[2]->itemFrames()[1].midX(), 15});
  EXPECT_EQ(recorder->calls, 2);
  // The untouched middle row still reports 0, and the second tap is already stored in its group
  // when the delegate is called.
  EXPECT_EQ(recorder->lastChoices, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(menu->selectedParameters(), "type=2&&orderby=playcount");

  // The notice reaches the panel through the centre alone. The call count stays at two, so a reset
  // is not reported as if someone had chosen an option.
  fnd::NotificationCenter::defaultCenter().post(RightMenuView::kClearNotification);
  EXPECT_EQ(recorder->calls, 2);
  EXPECT_TRUE(menu->isDefaultScreenParameters());
  for (const auto& control : menu->segmentControls()) {
    EXPECT_EQ(control->currentIndex(), 0);
    EXPECT_TRUE(control->items()[0]->titleLabel()->isHighlighted());
  }
  // The option tapped earlier must lose its highlight, not merely see the first option gain one.
  EXPECT_FALSE(row->items()[2]->titleLabel()->isHighlighted());

  // A panel that is gone hears nothing more.
  menu->removeFromSuperview();
  // Drops the test's own pointer once the window has let go of the panel. The post that follows
  // has no expectation; it only has to return without reaching the old panel.
  menu.reset();
  fnd::NotificationCenter::defaultCenter().post(RightMenuView::kClearNotification);
}

struct ListRecorder : WYTableViewDelegate {
  std::shared_ptr<WYTableview> list;
  std::vector<std::pair<int, std::string>> heard;  // row, colour of that row's label when heard
  // Looks the colour up inside the call, which is what makes the order of recolouring and
  // reporting visible. A row without a cell is noted as "grey".
  void ZVTableViewDidSelectRowAtIndexPath(WYTableview& l, const ui::IndexPath& path) override {
    auto cell = std::static_pointer_cast<WYTableViewCell>(l.cellForRowAtIndexPath(path));
    heard.emplace_back(path.row, cell && cell->menuLable()->textColor() == ui::Color::red() ? "red" : "grey");
  }
};

std::vector<std::string> titles(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("分类" + std::to_string(i));
  return out;
}

TEST_F(FilterMenuTest, DropDownOpensToAtMostTenRows) {
  // Each row is 35 points and the height stops growing at ten rows: 4 gives 140, while 10 and 12
  // both give 350.
  struct Case {
    int records;
    double height;
  } cases[] = {{0, 0}, {4, 140}, {10, 350}, {12, 350}};
  for (const auto& c : cases) {
    auto list = ui::make<WYTableview>(titles(c.records), 999, 0);
    window()->addSubview(list);
    EXPECT_EQ(list->tableViewHeight(), c.height) << c.records;
    EXPECT_EQ(list->frame(), (ui::Rect{130, 66, 65, 0}));  // the given x plays no part
    list->animateTableView();
    finishAnimations(WYTableview::kAnimation);
    // Reads the presentation, the state as shown on screen, after the opening animation has run
    // out.
    EXPECT_EQ(list->presentation().frame().height(), c.height);
    // The cap limits the frame and not the content: all twelve rows, 420 points, remain to be
    // scrolled through.
    if (c.records == 12) EXPECT_EQ(list->contentSize().height, 12 * 35);
    list->displayAnimateTableView();
    finishAnimations(WYTableview::kAnimation);
    EXPECT_EQ(list->presentation().frame().height(), 0);
    list->removeFromSuperview();
  }
}

TEST_F(FilterMenuTest, ChosenRowIsRedBeforeTheDelegateHears) {
  // The last argument is the row chosen from the start, so row 1 is red before any tap.
  auto list = ui::make<WYTableview>(titles(4), 0, 1);
  auto recorder = std::make_shared<ListRecorder>();
  list->ZVdelegate = recorder;
  window()->addSubview(list);
  list->animateTableView();
  finishAnimations(WYTableview::kAnimation);
  list->layoutIfNeeded();
  // Gives one flag per row and checks each label's text and parent on the way. A missing cell ends
  // it early with a short list, so the comparison fails instead of a null cell being read.
  auto colours = [&] {
    std::vector<bool> red;
    for (int i = 0; i < 4; ++i) {
      auto cell =
          std::static_pointer_cast<WYTableViewCell>(list->cellForRowAtIndexPath(ui::IndexPath::forRow(i, 0)));
      EXPECT_TRUE(cell) << i;
      if (!cell) return red;
      EXPECT_EQ(cell->menuLable()->text(), "分类" + std::to_string(i));
      EXPECT_EQ(cell->menuLable()->superview(), cell->contentView());
      red.push_back(cell->menuLable()->textColor() == ui::Color::red());
    }
    return red;
  };
  EXPECT_EQ(colours(), (std::vector<bool>{false, true, false, false}));
  ASSERT_TRUE(zt::tap(list->cellForRowAtIndexPath(ui::IndexPath::forRow(3, 0))));
  settle();
  EXPECT_EQ(list->rowDex(), 3);
  ASSERT_EQ(recorder->heard.size(), 1u);
  // "red" was noted during the delegate call, so the row was recoloured before the delegate heard
  // of it.
  EXPECT_EQ(recorder->heard[0], (std::pair<int, std::string>{3, "red"}));
  // The row that was red before the tap has gone back, leaving one red row.
  EXPECT_EQ(colours(), (std::vector<bool>{false, false, false, true}));
}

}  // namespace
