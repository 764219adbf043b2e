// The details tab: the layout a record and a click parameter choose, the labels filled from the
// record (and emptied when a later record lacks the field), the synopsis toggle, the grid of
// four cells, and the tab filled from the stand-in's programmes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionView.hpp"
#include "src/detail/detailsView.hpp"
#include "src/kit/GuangGaoCell.hpp"
#include "src/model/VideoInfo.hpp"
#include "tests/src/detail/TabViewsFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dt {
namespace {

using Text = std::optional<std::string>;

// The defaults make a complete film record, and each test changes only the field it is about.
// Guests are left unset, so the people label falls to the cast unless a case fills them. The order
// of the members matters: one test fills the struct by position, with eleven unset values and then
// the title, so a field added or moved here shifts that list.
struct Fields {
  Text category = "电影";
  Text sub = "剧情";
  Text cast = "陆川南,许宁";
  Text releasyear = "2025";
  Text guests;
  Text director = "韩屹";
  Text host = "何乐";
  Text lengths = "3000";
  Text updatetime = "2025-11-29 20:00:00";
  Text country = "7";
  Text description = "一位老列车长。";
  Text title = "雪国列车长";
};

// Every optional is handed on as it is, so an unset field stays unset in the record and an empty
// string stays an empty string. The tests use both.
std::shared_ptr<VideoInfo> record(const Fields& f) {
  auto info = std::make_shared<VideoInfo>();
  info->setTitle(f.title);
  info->setCategoryName(f.category);
  info->setSubcategoryName(f.sub);
  info->setCast(f.cast);
  info->setReleasyear(f.releasyear);
  info->setGuests(f.guests);
  info->setDirector(f.director);
  info->setHost(f.host);
  info->setLengths(f.lengths);
  info->setUpdatetime(f.updatetime);
  info->setOriginalcountry(f.country);
  info->setDescription(f.description);
  return info;
}

class DetailsTabTest : public TabViewsFixture {
 protected:
  // Each call builds and shows a new tab, so callers that need several take each one out of its
  // superview when they are done with it.
  std::shared_ptr<detailsView> tab() {
    auto view = ui::make<detailsView>(ui::Rect{0, 0, 320, 620});
    show(view);
    return view;
  }

  // The three people and release rows: all hidden at height 0, or all shown at their height.
  static void expectRows(const detailsView& tab, bool collapsed) {
    // Height and hidden flag are checked separately, because a row at height 0 could still have a
    // visible label and a hidden label could still take up space. The type and duration labels
    // must stay visible in both states.
    const auto& face = *tab.interfaceView();
    for (const auto& height : {face.heightDaoyan, face.heightZhuYan, face.heightShangYin})
      EXPECT_EQ(height->constant(), collapsed ? 0 : DetailsViewInterface::kRowHeight);
    for (const auto& label : {face.labelDaoyan, face.labelZhuYan, face.labelShangYin, face.releasyears, face.casts,
                              face.labeldaoyanName})
      EXPECT_EQ(label->isHidden(), collapsed) << label->text();
    EXPECT_FALSE(face.labelLeiXing->isHidden());
    EXPECT_FALSE(face.labelShiChang->isHidden());
  }

  // The captions depend on the variety layout alone, not on whether the rows are collapsed. The
  // strings mix the full-width colon with the ASCII one, for instance in the guests and area
  // captions, and the comparison is exact, so neither may be swapped for the other.
  static void expectCaptions(const detailsView& tab, bool variety) {
    EXPECT_EQ(tab.labelDaoyan()->text(), variety ? "主持人：" : "导演：");
    EXPECT_EQ(tab.labelZhuYan()->text(), variety ? "嘉宾:" : "主演：");
    EXPECT_EQ(tab.labelShiChang()->text(), variety ? "更新时间：" : "时长：");
    EXPECT_EQ(tab.labelShangYin()->text(), variety ? "地区:" : "上映：");
    EXPECT_EQ(tab.labelLeiXing()->text(), "类型：");
  }
};

TEST_F(DetailsTabTest, TheClickParameterAndTheRecordChooseTheLayout) {
  const fnd::Json none;  // no click parameter: nil and the JSON null are the same value here
  struct Case {
    const char* name;
    fnd::Json clickParam;
    const char* category;
    bool peopleEmpty;  // cast, release year and guests all empty
    unsigned long type;
    bool collapsed;
    bool variety;
  };
  // The table fixes the precedence. A click parameter, as text or as a number, beats the category:
  // "4" over news gives the variety layout. It also overrules the check for missing people: number
  // 4 with nobody listed keeps its rows, while a variety record without a parameter keeps its type
  // but collapses them. A film without people changes its type to the collapsed one.
  const Case cases[] = {
      {"news", none, "新闻", false, detailsView::kCollapsed, true, false},
      {"entertainment", none, "娱乐", false, detailsView::kCollapsed, true, false},
      {"current affairs", none, "时事热点", false, detailsView::kCollapsed, true, false},
      {"variety", none, "综艺", false, detailsView::kVariety, false, true},
      {"variety without people", none, "综艺", true, detailsView::kVariety, true, true},
      {"film without people", none, "电影", true, detailsView::kCollapsed, true, false},
      {"film", none, "电影", false, detailsView::kPlain, false, false},
      {"text 6", "6", "电影", false, detailsView::kCollapsed, true, false},
      {"number 6 over a variety", 6, "综艺", false, detailsView::kCollapsed, true, false},
      {"text 4 over news", "4", "新闻", false, detailsView::kVariety, false, true},
      {"number 4", 4, "电影", true, detailsView::kVariety, false, true},
      {"text 3 over news", "3", "新闻", true, detailsView::kPlain, false, false},
      {"text 0 over a variety", "0", "综艺", true, detailsView::kPlain, false, false},
  };
  // Each case on a fresh tab, and all of them in turn on one tab: a record handed to a tab that
  // showed another starts again from the plain layout.
  auto reused = tab();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fields fields;
    fields.category = c.category;
    // The three fields become empty strings, not unset values, so these cases show that empty text
    // counts as missing. All three have to be empty: the other cases leave guests unset and still
    // show the rows where the category allows it.
    if (c.peopleEmpty) fields.cast = fields.releasyear = fields.guests = "";
    for (const auto& view : {tab(), reused}) {
      view->setData(record(fields), c.clickParam);
      EXPECT_EQ(view->type(), c.type);
      expectRows(*view, c.collapsed);
      expectCaptions(*view, c.variety);
      view->removeFromSuperview();
    }
    // The inner loop takes both tabs out of the window, so the shared one has to be put back
    // before the next case uses it.
    show(reused);
  }
}

TEST_F(DetailsTabTest, TheLabelsShowTheRecordInTheLayoutInForce) {
  struct Case {
    const char* name;
    fnd::Json clickParam;
    Fields fields;
    const char* casts;
    const char* path;
    const char* people;  // director or host
    const char* length;
    const char* release;  // release year or area
  };
  // Builds a Fields from the defaults, lets the case change it and returns it, so each row of the
  // table names only what differs from the standard film.
  auto with = [](auto change) {
    Fields f;
    change(f);
    return f;
  };
  // Cast names are split at the commas and joined with two spaces, while guests are shown with
  // their comma. Durations are seconds: 3000 gives 50 minutes 0 seconds, 3600 still reads as 60
  // minutes, and only 3601 turns into 1 hour 0 minutes 1 second. In the variety layout the
  // duration label holds the update day and the release label holds the area, where the codes 0
  // and 21 give an empty text.
  const Case cases[] = {
      {"cast names apart", "0", with([](Fields& f) { f.cast = "甲,乙,丙"; }), "甲  乙  丙", "电影/剧情", "韩屹",
       "50分0秒", "2025年"},
      {"guests win over the cast", "0", with([](Fields& f) { f.guests = "白露,秦朗"; }), "白露,秦朗", "电影/剧情",
       "韩屹", "50分0秒", "2025年"},
      {"empty guests leave the cast", "0", with([](Fields& f) { f.guests = ""; }), "陆川南  许宁", "电影/剧情",
       "韩屹", "50分0秒", "2025年"},
      {"sub-categories as a path", "0", with([](Fields& f) { f.sub = "动作,冒险"; }), "陆川南  许宁",
       "电影/动作/冒险", "韩屹", "50分0秒", "2025年"},
      {"an hour in minutes", "0", with([](Fields& f) { f.lengths = "3600"; }), "陆川南  许宁", "电影/剧情", "韩屹",
       "60分0秒", "2025年"},
      {"past the hour", "0", with([](Fields& f) { f.lengths = "3601"; }), "陆川南  许宁", "电影/剧情", "韩屹",
       "1时0分1秒", "2025年"},
      {"no duration given", "0", with([](Fields& f) { f.lengths = ""; }), "陆川南  许宁", "电影/剧情", "韩屹", "",
       "2025年"},
      {"variety: host, update day, area 7", "4", Fields{}, "陆川南  许宁", "电影/剧情", "何乐", "2025年11月29日",
       "香港"},
      {"variety: area 0 unknown", "4", with([](Fields& f) { f.country = "0"; }), "陆川南  许宁", "电影/剧情",
       "何乐", "2025年11月29日", ""},
      {"variety: area 21 unknown", "4", with([](Fields& f) { f.country = "21"; }), "陆川南  许宁", "电影/剧情",
       "何乐", "2025年11月29日", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = tab();
    view->setData(record(c.fields), c.clickParam);
    EXPECT_EQ(view->title()->text(), "雪国列车长");
    EXPECT_EQ(view->casts()->text(), c.casts);
    EXPECT_EQ(view->categoryNames()->text(), c.path);
    EXPECT_EQ(view->labeldaoyanName()->text(), c.people);
    EXPECT_EQ(view->length()->text(), c.length);
    EXPECT_EQ(view->releasyears()->text(), c.release);
    EXPECT_EQ(view->descriptions()->text(), "简介：一位老列车长。");
    // A corner radius by itself does not cut off what is drawn inside a view, so clipping is
    // checked together with the radius.
    for (const auto& badge : view->interfaceView()->badges) {
      EXPECT_TRUE(badge->clipsToBounds());
      EXPECT_EQ(badge->layer().cornerRadius, 8);
    }
    view->removeFromSuperview();
  }
}

TEST_F(DetailsTabTest, ASecondRecordShowsOnlyWhatItHas) {
  auto view = tab();
  Fields full;
  full.guests = "白露";
  view->setData(record(full), "4");
  // Proves that the first record did fill this label, so that the empty text expected further down
  // can only come from clearing it.
  ASSERT_EQ(view->releasyears()->text(), "香港");

  // Nothing but a title: every other value is empty, no null marker anywhere.
  const Text none;
  // Filled by position: eleven unset values, then the title as the twelfth member.
  Fields bare{none, none, none, none, none, none, none, none, none, none, none, "晚间新闻"};
  view->setData(record(bare), "0");
  EXPECT_EQ(view->type(), detailsView::kPlain);
  expectCaptions(*view, false);
  EXPECT_EQ(view->title()->text(), "晚间新闻");
  for (const auto& label : {view->casts(), view->categoryNames(), view->labeldaoyanName(), view->length(),
                            view->releasyears()})
    EXPECT_EQ(label->text(), "");
  EXPECT_EQ(view->descriptions()->text(), "简介：");
  // Searches the whole view tree and not just the labels named above, so a marker in any other
  // text would be found as well.
  EXPECT_TRUE(zt::findAll(view, [](const ui::View& v) { return zt::textOf(v).find("null") != std::string::npos; })
                  .empty());

  // The older screen's way: the record alone, in the layout in force.
  view->setData(std::any(record(full)));
  EXPECT_EQ(view->type(), detailsView::kPlain);
  EXPECT_EQ(view->labeldaoyanName()->text(), "韩屹");
  EXPECT_EQ(view->releasyears()->text(), "2025年");
}

TEST_F(DetailsTabTest, TheSynopsisTogglesBetweenItsTwoStates) {
  auto view = tab();
  view->setData(record(Fields{}), fnd::Json());
  const auto& face = *view->interfaceView();
  ASSERT_TRUE(view->zhankai());
  ASSERT_EQ(face.viewHeight->constant(), 146);

  ASSERT_TRUE(zt::tap(face.toggle));
  EXPECT_FALSE(view->zhankai());
  EXPECT_EQ(face.viewHeight->constant(), 0);
  EXPECT_EQ(face.labelBottom->constant(), 0);
  EXPECT_EQ(view->descriptions()->text(), "");
  // Changing a constraint's constant moves nothing until the next layout pass, so layout is forced
  // before the frames are read.
  window()->layoutIfNeeded();
  EXPECT_EQ(view->descriptions()->frame().height(), 0);
  // Taken while the synopsis is closed, as the base for the comparison after it opens again.
  const double gridTop = view->collectView()->frame().y();

  ASSERT_TRUE(zt::tap(face.toggle));
  EXPECT_TRUE(view->zhankai());
  EXPECT_EQ(face.viewHeight->constant(), 146);
  EXPECT_EQ(face.labelBottom->constant(), 10);
  // The toggle writes the prefix with an ASCII colon, while filling the tab from a record writes
  // it with the full-width one. Both texts are compared exactly.
  EXPECT_EQ(view->descriptions()->text(), "简介:一位老列车长。");
  window()->layoutIfNeeded();
  // The open synopsis pushes the grid down by its own height plus the bottom gap: 146 + 10 = 156.
  EXPECT_EQ(view->collectView()->frame().y(), gridTop + 156);

  // A second record keeps the toggle's state.
  view->onclick();
  view->setData(record(Fields{}), fnd::Json());
  EXPECT_FALSE(view->zhankai());
}

TEST_F(DetailsTabTest, TheGridHoldsFourSquareCells) {
  auto view = tab();
  view->setData(record(Fields{}), fnd::Json());
  auto grid = view->collectView();
  // Laid out first, so that the cells and their frames are there to be read.
  grid->layoutIfNeeded();
  // Section 0 exists but is empty and the four cells are in section 1, so the index paths below
  // start with 1.
  ASSERT_EQ(grid->numberOfSections(), 2);
  EXPECT_EQ(grid->numberOfItemsInSection(0), 0);
  ASSERT_EQ(grid->numberOfItemsInSection(1), 4);
  auto first = grid->cellForItemAtIndexPath({1, 0});
  ASSERT_TRUE(first);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZhouBianCell>(first));
  EXPECT_EQ(first->frame().size, (ui::Size{148, 148}));
  // Two a row.
  const auto& layout = *grid->collectionViewLayout();
  // Items 0 and 1 share a y and item 2 lies lower, which is what two cells a row means. Two cells
  // of 148 take 296 of the 320 points in width, so a third cannot fit.
  EXPECT_EQ(layout.layoutAttributesForItemAtIndexPath({1, 1})->frame.y(), first->frame().y());
  EXPECT_GT(layout.layoutAttributesForItemAtIndexPath({1, 2})->frame.y(), first->frame().y());
  EXPECT_EQ(view->insetForSectionAtIndex(*grid, *grid->collectionViewLayout(), 0), (ui::EdgeInsets{0, 0, 5, 0}));
  EXPECT_EQ(view->insetForSectionAtIndex(*grid, *grid->collectionViewLayout(), 1), (ui::EdgeInsets{0, 0, 8, 8}));
}

TEST_F(DetailsTabTest, SnapshotsOfTheStandInsFilmAndVarietyProgramme) {
  struct Shot {
    const char* contentId;
    const char* name;
    unsigned long type;
  };
  for (const auto& shot : {Shot{"zv3001", "details-tab-plain", detailsView::kPlain},
                           Shot{"zv5001", "details-tab-variety", detailsView::kVariety},
                           Shot{"zv8001", "details-tab-news", detailsView::kCollapsed}}) {
    SCOPED_TRACE(shot.contentId);
    auto view = tab();
    // The click parameter is null, so the layout has to come from the programme's own data.
    view->setData(details(shot.contentId), fnd::Json());
    EXPECT_EQ(view->type(), shot.type);
    snapshot(*view, shot.name);
    view->removeFromSuperview();
  }
}

}  // namespace
}  // namespace dt
