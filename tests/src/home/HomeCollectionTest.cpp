// The home collection over the stand-in's page: which cell, size, header and footer each kind
// of section gets at a width of 320, what a new page does to the view, and the home request.
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/RefreshControl.hpp"
#include "src/home/MasterCollectionHeaderView.hpp"
#include "src/home/MasterKVCollectionViewCell.hpp"
#include "src/home/MasterModel.hpp"
#include "src/home/MasterView.hpp"
#include "src/home/MediaCollectionCells.hpp"
#include "src/home/MovieCarouselCell.hpp"
#include "src/kit/GuangGaoCell.hpp"
#include "src/live/LiveRecommandCell.hpp"
#include "src/live/ZEVOLiveCategoryCell.hpp"
#include "tests/src/home/HomeFixture.hpp"

namespace ht {
namespace {

// These tests put a page straight into a MasterView or ask the model for it, with no home view
// controller. No version check or second load mixes with the one request a test makes.
class HomeCollectionTest : public HomeFixture {
 protected:
  // The reply is handled while runUntil turns the run loop, so the model and the page can live on
  // this stack frame. The failure block does nothing: after a failed request the wait runs out,
  // the expectation fails and the caller gets null.
  std::shared_ptr<MediaAreaItem> loadPage() {
    MasterModel model;
    std::shared_ptr<MediaAreaItem> page;
    // The model passes its result as std::any, and the cast needs exactly this shared pointer
    // type; with any other it throws.
    model.requestData(
        [&](const std::any& result) { page = std::any_cast<std::shared_ptr<MediaAreaItem>>(result); },
        [](const std::optional<ServiceError>&) {});
    EXPECT_TRUE(runUntil([&] { return page != nullptr; }, 10));
    return page;
  }
};

// Turns a view into a name the tables can compare. dynamic_cast also accepts subclasses and the
// first match wins, so a class added here has to stand before any base of it in the list. Null
// gives "none", a view of no listed class "plain".
std::string classOf(const std::shared_ptr<ui::CollectionReusableView>& v) {
  if (!v) return "none";
  if (dynamic_cast<MasterKVCollectionViewCell*>(v.get())) return "MasterKVCollectionViewCell";
  if (dynamic_cast<MediaCollection5Cell*>(v.get())) return "MediaCollection5Cell";
  if (dynamic_cast<MediaCollection2Cell*>(v.get())) return "MediaCollection2Cell";
  if (dynamic_cast<MediaCollection3Cell*>(v.get())) return "MediaCollection3Cell";
  if (dynamic_cast<MediaCollection4Cell*>(v.get())) return "MediaCollection4Cell";
  if (dynamic_cast<MediaCollection8Cell*>(v.get())) return "MediaCollection8Cell";
  if (dynamic_cast<LiveRecommandCell*>(v.get())) return "LiveRecommandCell";
  if (dynamic_cast<ZEVOLiveCategoryCell*>(v.get())) return "ZEVOLiveCategoryCell";
  if (dynamic_cast<TuiJianCollectionCell*>(v.get())) return "TuiJianCollectionCell";
  if (dynamic_cast<GuangGaoCell*>(v.get())) return "GuangGaoCell";
  // The name returned differs from the C++ class here; the row for code 102 expects this one.
  if (dynamic_cast<MovieCarouselCell*>(v.get())) return "MasterMovieKVCell";
  if (dynamic_cast<MasterCollectionHeaderView*>(v.get())) return "Header";
  if (dynamic_cast<MasterCollectionBottomView*>(v.get())) return "Bottom";
  if (dynamic_cast<MasterCollectionFooterView*>(v.get())) return "Footer";
  return "plain";
}

// Every kind of section of the sample page, in its order.
TEST_F(HomeCollectionTest, AreaCodeChoosesCellAndSizeAtWidth320) {
  // Every size in the table below is worked out for this width, so another width would make all of
  // them fail for one reason.
  ASSERT_DOUBLE_EQ(window()->bounds().size.width, 320);
  auto page = loadPage();
  ASSERT_TRUE(page);
  auto view = ui::make<MasterView>(window()->bounds());
  window()->addSubview(view);
  view->setData(page);
  auto& cv = *view->collectionView();
  cv.layoutIfNeeded();
  // The source and delegate are asked directly, so sections far below the visible part can be
  // checked without scrolling to them.
  auto& source = *view->tableDataSource();
  auto& delegate = *view->tableDelegate();
  auto& layout = *cv.collectionViewLayout();

  // Class and height are separate columns because they do not follow from each other: code 102 has
  // a plain header that is still 36 high, and code 73 a Footer with height 0.
  struct Row {
    long code;
    const char* cell;
    double width, height;
    const char* header;  // class of the header view
    double headerHeight;
    const char* footer;
    double footerHeight;
  };
  // The widths follow from 320 less 6 at each side, which is 308. Two a row with a gap of 6 give
  // (308 - 6) / 2 = 151, three a row (308 - 12) / 3 = 98.7, and three without gaps 308 / 3 =
  // 102.7. The sum for code 124 comes to about 263.1.
  const std::vector<Row> rows = {
      {1, "MasterKVCollectionViewCell", 320, 153.3, "plain", 0, "plain", 0},
      {74, "GuangGaoCell", 308, 51.3, "plain", 6, "plain", 0},
      {73, "TuiJianCollectionCell", 320, 100, "Header", 36, "Footer", 0},
      {102, "MasterMovieKVCell", 320, 224, "plain", 36, "plain", 0},
      {34, "MediaCollection8Cell", 308, 50, "Header", 36, "Footer", 10},
      {65, "LiveRecommandCell", 102.7, 102.7, "Header", 36, "Footer", 10},
      {68, "MediaCollection5Cell", 151, 130.4, "Header", 36, "Footer", 10},
      {124, "ZEVOLiveCategoryCell", 308, 36 + 308 * 454.0 / 1020 + 30 + 60, "Header", 36, "Footer", 10},
      {0, "MediaCollection3Cell", 98.7, 182.4, "Header", 36, "Footer", 10},
      {120, "MediaCollection2Cell", 151, 130.4, "Header", 36, "Footer", 10},
      {6, "MediaCollection4Cell", 308, 137.1, "Header", 36, "Bottom", 60},
  };
  // Stops here if the counts differ, because the loop would otherwise ask for sections that do not
  // exist or leave some unchecked.
  ASSERT_EQ(source.numberOfSectionsInCollectionView(cv), static_cast<int>(rows.size()));
  for (int s = 0; s < static_cast<int>(rows.size()); ++s) {
    const Row& row = rows[static_cast<std::size_t>(s)];
    SCOPED_TRACE(row.code);
    ASSERT_EQ(source.areaCodeAt(s), row.code);
    EXPECT_EQ(classOf(source.cellForItemAtIndexPath(cv, {s, 0})), row.cell);
    const ui::Size size = delegate.sizeForItemAtIndexPath(cv, layout, {s, 0});
    // The tolerance lets the table keep one decimal: 98.667 against 98.7 is 0.033 off.
    EXPECT_NEAR(size.width, row.width, 0.05);
    EXPECT_NEAR(size.height, row.height, 0.05);
    EXPECT_EQ(
        classOf(source.viewForSupplementaryElementOfKind(cv, ui::CollectionView::kSectionHeader, {s, 0})),
        row.header);
    EXPECT_DOUBLE_EQ(delegate.referenceSizeForHeaderInSection(cv, layout, s).height, row.headerHeight);
    EXPECT_EQ(
        classOf(source.viewForSupplementaryElementOfKind(cv, ui::CollectionView::kSectionFooter, {s, 0})),
        row.footer);
    EXPECT_DOUBLE_EQ(delegate.referenceSizeForFooterInSection(cv, layout, s).height, row.footerHeight);
    // Code 65 needs the zero: its three cells already fill the 308, and two gaps of 6 would push
    // the third onto the next line.
    EXPECT_DOUBLE_EQ(delegate.minimumInteritemSpacingForSectionAtIndex(cv, layout, s),
                     row.code == 65 ? 0 : 6);
    EXPECT_DOUBLE_EQ(delegate.minimumLineSpacingForSectionAtIndex(cv, layout, s), 6);
  }
}

// Here the view is never given a page; its source and delegate work from one section record set on
// them, as a list of a single section.
TEST_F(HomeCollectionTest, SingleSectionModeUsesTheListAndNarrowLinesForLiveTimes) {
  auto page = loadPage();
  auto view = ui::make<MasterView>(window()->bounds());
  auto& cv = *view->collectionView();
  auto& layout = *cv.collectionViewLayout();
  auto& source = *view->tableDataSource();
  auto& delegate = *view->tableDelegate();
  // No record at all: one empty section.
  EXPECT_EQ(source.numberOfSectionsInCollectionView(cv), 1);
  EXPECT_EQ(source.numberOfItemsInSection(cv, 0), 0);

  auto live = page->sectionItemAtIndex(4)->data();
  ASSERT_EQ(live->areaCode(), 34);
  // Source and delegate each hold their own record, so both must be set: the first decides the
  // items and cells, the second the spacing and sizes.
  source.setSectionItemData(live);
  delegate.setSectionItemData(live);
  EXPECT_EQ(source.numberOfItemsInSection(cv, 0), 3);
  EXPECT_DOUBLE_EQ(delegate.minimumLineSpacingForSectionAtIndex(cv, layout, 0), 2);
  EXPECT_EQ(delegate.insetForSectionAtIndex(cv, layout, 0), (ui::EdgeInsets{0, 6, 0, 6}));
  // Instead of the 36 high titled header, a single section gets a plain strip of 6.
  EXPECT_EQ(delegate.referenceSizeForHeaderInSection(cv, layout, 0), (ui::Size{0, 6}));
  EXPECT_EQ(classOf(source.viewForSupplementaryElementOfKind(cv, ui::CollectionView::kSectionHeader, {0, 0})),
            "plain");
  EXPECT_EQ(classOf(source.cellForItemAtIndexPath(cv, {0, 2})), "MediaCollection8Cell");
}

// The same page again changes nothing, so a running pull-to-refresh is left to its own end;
// another page reloads and ends it.
TEST_F(HomeCollectionTest, TheSamePageTwiceDoesNotReload) {
  auto page = loadPage();
  auto view = ui::make<MasterView>(window()->bounds());
  window()->addSubview(view);
  view->setData(page);
  auto refresh = view->collectionView()->refreshControl();
  // Begun only after the first setData, since a page that is new to the view would end it.
  refresh->beginRefreshing();
  view->setData(page);
  EXPECT_TRUE(refresh->isRefreshing());
  // A second load yields another page object, which the view takes as new.
  view->setData(loadPage());
  EXPECT_FALSE(refresh->isRefreshing());
}

// Every home request is preceded by "Updates" = NO and one "updatef5", which run before the
// page is asked for.
TEST_F(HomeCollectionTest, TheHomeRequestPostsUpdatef5First) {
  auto& defaults = fnd::UserDefaults::standard();
  // Starts as true so that the false seen at the post can only come from the request itself.
  defaults.setBool("Updates", true);
  int posts = 0;
  bool updatesAtPost = true;
  // Begins at a number the expected result cannot be mistaken for, as updatesAtPost begins true:
  // if the observer never ran, the checks below would fail.
  std::size_t callsAtPost = 99;
  fnd::ObserverBag observers;
  observers.add("updatef5", [&](const fnd::Notification&) {
    ++posts;
    updatesAtPost = defaults.boolForKey("Updates");
    callsAtPost = calledFunctions().size();
  });
  auto page = loadPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(posts, 1);
  EXPECT_FALSE(updatesAtPost);
  EXPECT_EQ(callsAtPost, 0u);
  const auto entries = server->journal().entries();
  // With exactly one entry, entries[0] is the home request.
  ASSERT_EQ(entries.size(), 1u);
  const auto& sent = entries[0];
  EXPECT_EQ(sent.ac, "index");
  // Each parameter the model names must arrive with its value; further ones added on the way are
  // allowed, as only this direction is compared.
  const fnd::Json params = MasterModel::homeParams();
  for (const auto& [key, value] : params.items()) {
    if (key == "pcode") continue;  // the service client's own product code takes its place
    auto it = sent.params.find(key);
    ASSERT_NE(it, sent.params.end()) << key;
    EXPECT_EQ(it->second, value.get<std::string>()) << key;
  }
}

// One model serves all the cases, so a failure must not keep it from asking again. An answer with
// code 0 whose data is not a list still counts as finished and gives a page without sections.
TEST_F(HomeCollectionTest, AFailedOrRefusedHomeRequest) {
  MasterModel model;
  struct Case {
    const char* name;
    std::string body;
    int finished, failed;
  };
  for (const Case& c :
       {Case{"not JSON", "<html>", 0, 1}, Case{"server code", R"({"code":5,"msg":"忙"})", 0, 1},
        Case{"log-in needed", R"({"code":917,"msg":"x"})", 0, 1},
        Case{"no sections", R"({"code":0,"data":"x"})", 1, 0}}) {
    SCOPED_TRACE(c.name);
    server->faults().add({.f = "getIndex_v2", .body = c.body});
    int finished = 0, failed = 0;
    std::shared_ptr<MediaAreaItem> page;
    model.requestData(
        [&](const std::any& r) {
          ++finished;
          page = std::any_cast<std::shared_ptr<MediaAreaItem>>(r);
        },
        [&](const std::optional<ServiceError>&) { ++failed; });
    // Waits for the request to be over, not for the first block, so a block called twice or both
    // blocks called would show in the counts.
    waitForReplies();
    EXPECT_EQ(finished, c.finished);
    EXPECT_EQ(failed, c.failed);
    if (page) EXPECT_EQ(page->numberOfSections(), 0u);
  }
}

}  // namespace
}  // namespace ht
