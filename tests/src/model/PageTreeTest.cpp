/*
 * Builds the full page tree from the home page fixture and checks how its records work together:
 * which sections survive, how many cells each shows, which record stands in each cell, and how
 * nested records find their section. Every test gets a fresh tree, and the section constants are
 * positions in it, so they hold only while the fixture keeps its six sections in this order. The
 * live block and date checks also depend on the stopped clock and the Shanghai zone set up by the
 * base fixture.
 */
#include <gtest/gtest.h>

#include "src/model/MediaAreaItem.hpp"
#include "src/support/AreaItemAttribute.hpp"
#include "tests/src/model/ModelTest.hpp"

namespace zt {
namespace {

std::string titleOf(const std::shared_ptr<BPBaseDataModel>& record) {
  if (auto item = std::dynamic_pointer_cast<MediaItem>(record)) return item->title().value_or("?");
  if (auto category = std::dynamic_pointer_cast<MediaCategoryItem>(record))
    return "[" + category->categoryname().value_or("?") + "]";
  return "<none>";
}

// Holds one page per test and names its sections by position.
class PageTreeTest : public ModelTest {
 protected:
  // The base set-up must run first, since it stores the image host and stops the clock that the
  // records use. The fatal check on the section count keeps a test body from running with
  // constants that no longer fit the page.
  void SetUp() override {
    ModelTest::SetUp();
    page = MediaAreaItem::initWithDictionary(homePage());
    ASSERT_EQ(page->numberOfSections(), 6u);
  }

  // Answers null for the broken section, so a caller may dereference the result only for the
  // others.
  std::shared_ptr<MediaSectionItemData> content(std::size_t section) {
    return page->sectionItemAtIndex(section)->data();
  }

  // Sections after the recommended one is dropped.
  static constexpr std::size_t kFocus = 0, kLive = 1, kMovie = 2, kAd = 3, kBroken = 4, kTopic = 5;
  // The strong reference through which a test holds the tree; pointers from nested records back to
  // their section are weak.
  std::shared_ptr<MediaAreaItem> page;
};

TEST_F(PageTreeTest, KeepsSectionsInOrderWithoutTheRecommendedOne) {
  EXPECT_EQ(page->areaCode(), 9);
  EXPECT_EQ(page->areaName(), "首页");
  // Dropping a section affects only the records. The kept dictionary is still the full reply.
  EXPECT_EQ(page->dictionaryValue(), homePage());

  std::vector<long> indexes;
  for (const auto& section : page->data()) indexes.push_back(section->index());
  // These are the index values from the reply, not positions: position 1 holds index 2. The second
  // 0 belongs to the broken section, which had nothing to read and kept its default.
  EXPECT_EQ(indexes, (std::vector<long>{0, 2, 3, 4, 0, 6}));
  EXPECT_EQ(page->sectionItemAtIndex(kMovie)->path(), "/clt4/4G/mx7R/hd/movie/index.json");

  auto broken = page->sectionItemAtIndex(kBroken);
  EXPECT_FALSE(broken->path());
  EXPECT_FALSE(broken->data());
  EXPECT_FALSE(broken->description());
  // Six sections take positions 0 to 5, so 6 is the first one out of range and answers null.
  EXPECT_FALSE(page->sectionItemAtIndex(6));
}

// A section position far outside the page, 99 here, counts as empty instead of failing.
TEST_F(PageTreeTest, CountsCellsByAreaCode) {
  struct Case {
    std::size_t section;
    std::size_t items;
  } cases[] = {
      {kFocus, 1},                              // one banner cell for three elements
      {kLive, 3},                               // one cell per child block
      {kMovie, 10},                             // the whole list
      {kAd, 1},     {kBroken, 0}, {kTopic, 0},  // a one-cell code with nothing to show has no cell
      {99, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(page->numberOfItemsInSection(c.section), c.items) << "section " << c.section;
}

TEST_F(PageTreeTest, AnswersTheRecordShownAtEachPlace) {
  // In the live section a cell stands for a whole child block, so the record is a child and the
  // very same object that children() holds.
  auto child = std::dynamic_pointer_cast<MediaChildItem>(page->mediaItemAtIndexPath(kLive, 1));
  ASSERT_TRUE(child);
  EXPECT_EQ(child->index(), 1);
  EXPECT_EQ(child, content(kLive)->children()[1]);

  // A one-cell section answers with a single record for row 0, although the banner holds three
  // items.
  EXPECT_EQ(titleOf(page->mediaItemAtIndexPath(kFocus, 0)), "山河故人");
  EXPECT_EQ(titleOf(page->mediaItemAtIndexPath(kAd, 0)), "会员专享");

  std::vector<std::string> movie;
  for (std::size_t row = 0; row < page->numberOfItemsInSection(kMovie); ++row)
    movie.push_back(titleOf(page->mediaItemAtIndexPath(kMovie, row)));
  // The movie section flattens several sources into one list of ten. 子夜一, for instance, comes from
  // a child block, and the bracketed name is a category standing among the items. The order
  // matters because the row number is the only key a cell has.
  EXPECT_EQ(movie, (std::vector<std::string>{"长夜", "远山", "子夜一", "子夜二", "子夜三", "[动作]", "热播一",
                                             "热播二", "热播三", "热播四"}));

  // Counting and reading one entry answer as the whole list does, for every section.
  for (const auto& section : page->data()) {
    auto content = section->data();
    if (!content) continue;
    auto list = content->medialist();
    ASSERT_EQ(content->medialistCount(), list.size());
    // The loop runs one step past the end on purpose: there the single-entry read must give null,
    // while before it the pointers must match those in the full list.
    for (std::size_t i = 0; i <= list.size(); ++i)
      EXPECT_EQ(content->medialistAt(i), i < list.size() ? list[i] : nullptr);
  }

  // Each row asked for here is the first past the end: 10 of ten, 3 of three, and 0 for the two
  // sections without cells.
  EXPECT_FALSE(page->mediaItemAtIndexPath(kMovie, 10));
  EXPECT_FALSE(page->mediaItemAtIndexPath(kLive, 3));
  EXPECT_FALSE(page->mediaItemAtIndexPath(kTopic, 0));
  EXPECT_FALSE(page->mediaItemAtIndexPath(kBroken, 0));
}

// The section title is the section's own, while the name prefers the link's title, as in 电影
// against 更多电影. Only the movie section gets a screen title here, taken from its first tab. Live
// and movie sections are inset by 6 on the left and right; the one-cell sections have 10 below and
// nothing at the sides.
TEST_F(PageTreeTest, DerivesTitlesAndMargins) {
  struct Case {
    std::size_t section;
    std::optional<std::string> sectionTitle, sectionName, vcTitle;
    MediaSectionInsets margin;
  } cases[] = {
      {kFocus, "焦点图", "焦点图", std::nullopt, {0, 0, 10, 0}},
      {kLive, "直播频道", "全部直播", std::nullopt, {0, 6, 0, 6}},
      {kMovie, "电影", "更多电影", "热播", {0, 6, 0, 6}},
      {kAd, "推广", "推广", std::nullopt, {0, 0, 10, 0}},
      {kTopic, "专题", "专题", std::nullopt, {0, 0, 10, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    auto section = page->sectionItemAtIndex(c.section);
    EXPECT_EQ(section->sectionTitle(), c.sectionTitle);
    EXPECT_EQ(section->data()->sectionName(), c.sectionName);
    EXPECT_EQ(section->data()->vcTitle(), c.vcTitle);
    auto m = section->margin();
    EXPECT_EQ((std::vector<float>{m.top, m.left, m.bottom, m.right}),
              (std::vector<float>{c.margin.top, c.margin.left, c.margin.bottom, c.margin.right}));
  }
  // Without content there is no title, but the margin must still be answered, and it has the 6 at
  // the side that the list sections use.
  auto broken = page->sectionItemAtIndex(kBroken);
  EXPECT_FALSE(broken->sectionTitle());
  EXPECT_EQ(broken->margin().left, 6);
}

// Items, child blocks and categories all lead back to the same movie section, however deep they
// sit. The exceptions are the items of a tab and the section's own link, which have no way back.
// The asChildren flag is true for items inside a child block, whether that block hangs from the
// section or from a category.
TEST_F(PageTreeTest, PointsBackToTheEnclosingSectionWithTheRightLayout) {
  auto live = content(kLive);
  auto movie = content(kMovie);
  auto category = movie->categorys()[0];
  struct Case {
    const char* what;
    std::shared_ptr<MediaSectionItemData> sectionItemInfo;
    std::shared_ptr<MediaSectionItemData> expected;
    std::shared_ptr<AreaItemAttribute> attribute;
    long areaCode;
    bool asChildren;
  } cases[] = {
      {"item of the section", movie->data()[0]->sectionItemInfo().lock(), movie,
       movie->data()[0]->itemAttribute(), 59, false},
      {"child block", movie->children()[0]->sectionItemInfo().lock(), movie, nullptr, 0, false},
      {"item of a child block", movie->children()[0]->data()[2]->sectionItemInfo().lock(), movie,
       movie->children()[0]->data()[2]->itemAttribute(), 59, true},
      {"category", category->sectionItemInfo().lock(), movie, category->itemAttribute(), 59, false},
      {"link of a category", category->more()->sectionItemInfo().lock(), movie, nullptr, 0, false},
      {"child of a category", category->children()[0]->sectionItemInfo().lock(), movie, nullptr, 0, false},
      {"item of a category's child", category->children()[0]->data()[0]->sectionItemInfo().lock(), movie,
       category->children()[0]->data()[0]->itemAttribute(), 59, true},
      {"tab", movie->tabs()[1]->sectionItemInfo().lock(), movie, nullptr, 0, false},
      {"item of a tab", movie->tabs()[0]->data()[0]->sectionItemInfo().lock(), nullptr,
       movie->tabs()[0]->data()[0]->itemAttribute(), 59, false},
      {"link of the section", movie->more()->sectionItemInfo().lock(), nullptr, nullptr, 0, false},
      {"item of a live channel", live->children()[0]->data()[0]->sectionItemInfo().lock(), live,
       live->children()[0]->data()[0]->itemAttribute(), 68, true},
      {"banner item", content(kFocus)->data()[2]->sectionItemInfo().lock(), content(kFocus),
       content(kFocus)->data()[2]->itemAttribute(), 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.sectionItemInfo, c.expected);
    // An area code of 0 in the table marks a record whose attribute is not checked, so only its
    // back pointer counts.
    if (c.areaCode == 0) continue;
    ASSERT_TRUE(c.attribute);
    EXPECT_EQ(c.attribute->areaCode(), c.areaCode);
    EXPECT_EQ(c.attribute->asChildren(), c.asChildren);
  }
}

// If a back pointer were strong, section and item would hold each other and the page would never
// be freed.
TEST_F(PageTreeTest, BackPointersDoNotKeepTheTreeAlive) {
  std::weak_ptr<MediaAreaItem> weakPage = page;
  std::weak_ptr<MediaSectionItemData> weakMovie = content(kMovie);
  auto kept = content(kMovie)->children()[0]->data()[0];
  // The pointer must be live beforehand, or finding it expired later would prove nothing.
  ASSERT_FALSE(kept->sectionItemInfo().expired());

  // Drops the last strong reference to the page. The kept item survives alone with its own title,
  // and whoever holds such an item must expect lock() to give null.
  page.reset();
  EXPECT_TRUE(weakPage.expired());
  EXPECT_TRUE(weakMovie.expired());
  EXPECT_TRUE(kept->sectionItemInfo().expired());
  EXPECT_EQ(kept->title(), "子夜一");
}

// At the stopped time of 20:30 each block shows another state, visible in the text before the
// colon: the first has a programme on air, the second only ended ones to fall back on, and the
// third only coming ones.
TEST_F(PageTreeTest, LiveBlocksShowTheItemOnAirElseTheLastEndedElseTheLastComing) {
  auto live = content(kLive);
  ASSERT_EQ(live->children().size(), 3u);
  std::vector<std::string> shown;
  for (const auto& child : live->children()) {
    auto item = child->validLiveMediaItem();
    shown.push_back(item ? item->liveCategoryTitleDescription() : "<none>");
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"正在直播：晚间新闻", "精彩回看：纪录片二", "精彩预告：凌晨电影"}));

  // The state follows the clock: at 21:10 the sports programme is the only one on air.
  fnd::Clock::set(at("2015-03-02 21:10:00"));
  EXPECT_EQ(live->children()[0]->validLiveMediaItem()->title(), "体育快报");
  // A block with no items has nothing to fall back on and answers null.
  EXPECT_FALSE(std::make_shared<MediaChildItem>()->validLiveMediaItem());
}

// A picture path is completed with the image host from the user defaults, while a full address on
// another host is left alone, as the first two covers show.
TEST_F(PageTreeTest, ItemsOfThePageReadTheirKeys) {
  auto focus = content(kFocus)->data();
  EXPECT_EQ(focus[0]->cover(), "http://img.zevo.test/poster/9001.jpg");
  EXPECT_EQ(focus[1]->cover(), "https://cdn.zevo.test/9002.jpg");
  EXPECT_EQ(focus[2]->clickType(), 2);
  EXPECT_EQ(focus[2]->clickParam(), "http://m.zevo.test/topic?id=7");

  auto movie = content(kMovie);
  EXPECT_EQ(movie->data()[0]->imageURL(), "http://img.zevo.test/m7/m-1.jpg");
  EXPECT_EQ(movie->data()[0]->subTitle(), "剧情");
  EXPECT_EQ(movie->data()[1]->subTitle(), "付费");
  EXPECT_EQ(movie->tabs()[0]->data()[0]->imageURL(), "http://img.zevo.test/h7/m-6.jpg");
  EXPECT_EQ(movie->more()->imgtype(), 1);
  EXPECT_EQ(movie->more()->recommendid(), "r-3");
  EXPECT_EQ(movie->more()->subscript(), "热");
  EXPECT_EQ(movie->label()->name(), "院线");
  // The time is read as Shanghai time. The host runs in UTC, so reading it in the host's zone
  // would be eight hours off and fail here.
  EXPECT_EQ(content(kLive)->children()[1]->data()[0]->startTime(), at("2015-03-02 09:00:00"));
}

}  // namespace
}  // namespace zt
