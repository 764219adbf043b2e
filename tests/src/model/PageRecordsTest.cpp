/*
 * Feeds the page records small hand-written JSON, much of it of the wrong kind, and checks what
 * their getters answer afterwards. A dictionary goes in through initWithDictionary or
 * setupWithDictionary, which fill a record and build the records nested in it; lists can also grow
 * later through addObjectsToData. The tests pin down three things that depend on each other: how
 * values are converted or dropped, what a second set-up replaces or keeps, and who owns the JSON
 * that dictionaryValue refers to. The fixture's json helper reports text that does not parse, so a
 * typing slip here shows up as a failure.
 */
#include <gtest/gtest.h>

#include "src/model/MediaAreaItem.hpp"
#include "src/support/AreaItemAttribute.hpp"
#include "tests/src/model/ModelTest.hpp"

namespace zt {
namespace {

using PageRecordsTest = ModelTest;

// A page that is not an object, or is an empty one, leaves the record at its defaults. Numbers are
// read leniently: "68abc" gives its leading 68, -4.7 is cut towards zero to -4, and 1e300 is
// clamped to the largest long. Text is not converted the other way, so the name 5 is absent. The
// list must be an array, but each of its elements makes a section, usable or not, which is why the
// last case expects five.
TEST_F(PageRecordsTest, UnusableValuesAreAbsentAndNeverFatal) {
  struct Case {
    const char* page;
    std::size_t sections;
    long areaCode;
    std::optional<std::string> areaName;
  } cases[] = {
      {"null", 0, 0, std::nullopt},
      {"[]", 0, 0, std::nullopt},
      {"[{\"areaCode\": 3}]", 0, 0, std::nullopt},
      {"\"page\"", 0, 0, std::nullopt},
      {"{}", 0, 0, std::nullopt},
      {R"({"areaCode": "68abc", "areaName": 5, "data": "sections"})", 0, 68, std::nullopt},
      {R"({"areaCode": null, "areaName": null, "data": null})", 0, 0, std::nullopt},
      {R"({"areaCode": 1e300, "areaName": "大", "data": {"index": 1}})", 0, std::numeric_limits<long>::max(),
       "大"},
      {R"({"areaCode": -4.7, "data": [null, 3, "s", [], {}]})", 5, -4, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    auto page = MediaAreaItem::initWithDictionary(json(c.page));
    EXPECT_EQ(page->numberOfSections(), c.sections);
    EXPECT_EQ(page->areaCode(), c.areaCode);
    EXPECT_EQ(page->areaName(), c.areaName);
    // Sections made from junk elements have no content record, and counting their items must
    // answer zero instead of reaching through the null.
    for (std::size_t s = 0; s < page->numberOfSections(); ++s) {
      EXPECT_EQ(page->numberOfItemsInSection(s), 0u);
      EXPECT_FALSE(page->sectionItemAtIndex(s)->data());
    }
  }
}

// Sections shown as one cell (a banner, a strip) have that cell only when they have something
// to show in it; the others have one row per element.
TEST_F(PageRecordsTest, RowsOfEachKindOfSectionEmptyOrNot) {
  // Each pair holds an area code and the rows expected for three elements: the first four codes
  // fold them into one cell, while 12 and 64 give each element its own row.
  const std::pair<long, std::size_t> cases[] = {{1, 1}, {73, 1}, {74, 1}, {102, 1}, {12, 3}, {64, 3}};
  for (const auto& [areaCode, filledRows] : cases) {
    SCOPED_TRACE(areaCode);
    const std::string code = std::to_string(areaCode);
    // The three sections share one code and differ in their list: empty, absent, and three
    // elements long. An empty list and a missing one must count alike.
    auto page = MediaAreaItem::initWithDictionary(
        json(R"({"data": [
        {"index": 1, "data": {"areaCode": )" +
             code + R"(, "data": []}},
        {"index": 2, "data": {"areaCode": )" +
             code + R"(}},
        {"index": 3, "data": {"areaCode": )" +
             code + R"(, "data": [{"title": "a"}, {"title": "b"}, {"title": "c"}]}}]})"));
    ASSERT_EQ(page->numberOfSections(), 3u);
    EXPECT_EQ(page->numberOfItemsInSection(0), 0u);
    EXPECT_EQ(page->numberOfItemsInSection(1), 0u);
    EXPECT_EQ(page->numberOfItemsInSection(2), filledRows);
    EXPECT_FALSE(page->mediaItemAtIndexPath(0, 0));
    // The last row is the one worth asking for: row 0 for a one-cell code, row 2 for codes 12 and
    // 64.
    EXPECT_TRUE(page->mediaItemAtIndexPath(2, filledRows - 1));
  }
}

// Nearly every key holds a value of the wrong kind. Numeric text such as "2" or "68" is still read
// as a number, but a number or an array never stands in for text, nor an object for a list. One
// bad key must not spoil its neighbours.
TEST_F(PageRecordsTest, WrongKindsInsideASectionAreIgnored) {
  auto page = MediaAreaItem::initWithDictionary(json(R"({"data": [{
      "index": "2", "path": 7,
      "data": {"areaCode": "68", "title": ["t"], "children": {"a": 1}, "tabs": "x", "label": [1], "more": 3,
               "categorys": [1, null, {"categoryname": 5, "more": "m", "children": {}}],
               "data": [null, {"title": 9, "cover": 3, "startTime": 20150302, "clickType": "7"}],
               "autoRecommend": "0", "recommendParam": null}}]})"));
  ASSERT_EQ(page->numberOfSections(), 1u);
  auto section = page->sectionItemAtIndex(0);
  EXPECT_EQ(section->index(), 2);
  EXPECT_FALSE(section->path());
  auto data = section->data();
  EXPECT_EQ(data->areaCode(), 68);
  EXPECT_FALSE(data->title());
  EXPECT_TRUE(data->children().empty());
  EXPECT_TRUE(data->tabs().empty());
  EXPECT_FALSE(data->label());
  EXPECT_FALSE(data->more());
  EXPECT_FALSE(data->recommendParam());

  // Unusable elements still give records, left as they were made.
  ASSERT_EQ(data->categorys().size(), 3u);
  // Elements 0 and 2 are the number 1 and a dictionary. Only the dictionary is set up, so only
  // that category gets an attribute, carrying the section's code 68 even though it was written as
  // text.
  EXPECT_FALSE(data->categorys()[0]->itemAttribute());
  EXPECT_FALSE(data->categorys()[2]->categoryname());
  EXPECT_FALSE(data->categorys()[2]->more());
  EXPECT_EQ(data->categorys()[2]->itemAttribute()->areaCode(), 68);
  ASSERT_EQ(data->data().size(), 2u);
  EXPECT_FALSE(data->data()[0]->dateRange());
  auto item = data->data()[1];
  EXPECT_FALSE(item->title());
  EXPECT_FALSE(item->cover());
  // The start time is the bare number 20150302, which is not taken for a date.
  EXPECT_FALSE(item->startTime());
  EXPECT_EQ(item->clickType(), 7);
  // The section holds two items yet shows none: code 68 gets its rows from the child blocks, and
  // the children value here was an object, so there are no blocks.
  EXPECT_EQ(page->numberOfItemsInSection(0), 0u);
}

TEST_F(PageRecordsTest, SettingUpAgainRefreshesFieldsAndAppendsLists) {
  // A second set-up treats its keys in three ways. Plain fields are overwritten, so the title
  // missing from the second dictionary becomes absent; lists grow; and a nested record such as the
  // label stays when the new dictionary does not mention it.
  auto data = MediaSectionItemData::initWithDictionary(json(R"({"areaCode": 59, "title": "电影",
      "data": [{"title": "一"}], "tabs": [{"name": "热播"}], "label": {"name": "院线"}})"));
  data->setupWithDictionary(
      json(R"({"areaCode": 65, "data": [{"title": "二"}], "tabs": [{"name": "最新"}]})"));
  EXPECT_EQ(data->areaCode(), 65);
  EXPECT_FALSE(data->title());
  ASSERT_EQ(data->data().size(), 2u);
  // An item takes the section's code at the time it is made, so the first keeps 59 after the
  // section has moved on to 65.
  EXPECT_EQ(data->data()[0]->itemAttribute()->areaCode(), 59);
  EXPECT_EQ(data->data()[1]->itemAttribute()->areaCode(), 65);
  // The tabs were appended too, so the first tab, which names the screen, is still the one from
  // the first dictionary.
  EXPECT_EQ(data->vcTitle(), "热播");
  EXPECT_EQ(data->label()->name(), "院线");

  // An unusable dictionary changes nothing, not even the kept one.
  data->setupWithDictionary(json("{}"));
  EXPECT_EQ(data->areaCode(), 65);
  EXPECT_EQ(data->dictionaryValue()["areaCode"], 65);

  // A section behaves differently from its content: setting it up again replaces the content
  // record even when the dictionary has no "data" key, so code 74 gives way to 0. Holding the old
  // record in first keeps its address from being reused, which makes the pointer comparison
  // meaningful.
  auto section = MediaSectionItem::initWithDictionary(json(R"({"data": {"areaCode": 74}})"));
  auto first = section->data();
  section->setupWithDictionary(json(R"({"index": 3})"));
  EXPECT_NE(section->data(), first);
  EXPECT_EQ(section->data()->areaCode(), 0);
}

// Records built over a shared reply point into it and keep it alive; records given a
// dictionary without its reply keep their own copy. Either way each answers its own dictionary
// after everything the caller held is gone.
TEST_F(PageRecordsTest, RecordsAnswerTheirDictionaryAfterTheReplyIsGone) {
  // The reply nests sections, items, tabs, categories and a link, so the checks below reach
  // dictionaries at several depths.
  const char* reply = R"({"areaCode": 9, "data": [{"index": 2, "data": {"areaCode": 65,
      "data": [{"title": "a"}], "tabs": [{"name": "t", "data": [{"title": "b"}]}],
      "categorys": [{"categoryname": "c", "more": {"title": "m"}}]}}]})";
  auto shared = std::make_shared<MediaAreaItem>();
  auto borrowed = std::make_shared<MediaAreaItem>();
  {
    auto tree = std::make_shared<const fnd::Json>(json(reply));
    // The shared pointer is passed along with the value inside it, so the record can refer to that
    // value and still hold the whole tree. Comparing addresses proves that nothing was copied.
    BPBaseDataModel::setupSharing(*shared, tree, *tree);
    EXPECT_EQ(&shared->dictionaryValue(), tree.get());
    const fnd::Json copy = json(reply);
    // Here the record gets a plain reference with no owner. The local dies at the closing brace,
    // so the record has to copy it.
    borrowed->setupWithDictionary(copy);
    EXPECT_NE(&borrowed->dictionaryValue(), &copy);
  }
  for (const auto& page : {shared, borrowed}) {
    ASSERT_EQ(page->numberOfSections(), 1u);
    auto data = page->sectionItemAtIndex(0)->data();
    EXPECT_EQ(page->sectionItemAtIndex(0)->dictionaryValue().value("index", 0), 2);
    EXPECT_EQ(data->dictionaryValue().value("areaCode", 0), 65);
    EXPECT_EQ(data->data()[0]->dictionaryValue(), json(R"({"title": "a"})"));
    EXPECT_EQ(data->tabs()[0]->data()[0]->description(), R"({"title":"b"})");
    EXPECT_EQ(data->categorys()[0]->more()->dictionaryValue(), json(R"({"title": "m"})"));
    // Items added later from a passing array keep copies of their own.
    data->addObjectsToData(json(R"([{"title": "later"}])"));
    EXPECT_EQ(data->data().back()->dictionaryValue(), json(R"({"title": "later"})"));
  }
  // A record set up again from an unusable value keeps the tree it had.
  auto item = shared->sectionItemAtIndex(0)->data()->data()[0];
  item->setupWithDictionary(json("{}"));
  EXPECT_EQ(item->dictionaryValue(), json(R"({"title": "a"})"));
}

// A section can be filled page by page. The code set between two calls applies only to items added
// afterwards, and neither an empty array nor a bare object adds anything, which leaves a, b and c.
TEST_F(PageRecordsTest, PagesAppendToOneSectionWithItsAreaCode) {
  auto data = std::make_shared<MediaSectionItemData>();
  data->setTotal(40);
  data->addObjectsToData(json(R"([{"title": "a"}, {"title": "b"}])"));
  data->setAreaCode(65);
  data->addObjectsToData(json(R"([{"title": "c"}])"));
  data->addObjectsToData(json("[]"));
  data->addObjectsToData(json(R"({"title": "d"})"));

  ASSERT_EQ(data->data().size(), 3u);
  EXPECT_EQ(data->data()[0]->itemAttribute()->areaCode(), 0);
  EXPECT_EQ(data->data()[2]->itemAttribute()->areaCode(), 65);
  EXPECT_EQ(data->data()[2]->title(), "c");
  // Every item points back weakly to its section, whichever call added it; this needs the section
  // to be owned by a shared pointer, as it is here.
  for (const auto& item : data->data()) EXPECT_EQ(item->sectionItemInfo().lock(), data);
  EXPECT_EQ(data->total(), 40);
}

// The link's title comes first, then the label's name, then the section's own title. Empty text
// counts as missing for the first two, but the title is the last resort and is answered as it
// stands: empty in the fourth case, absent in the fifth.
TEST_F(PageRecordsTest, SectionNameFallsBackPastEmptyTexts) {
  struct Case {
    const char* data;
    std::optional<std::string> sectionName;
  } cases[] = {
      {R"({"title": "标题", "label": {"name": "标签"}, "more": {"title": "更多"}})", "更多"},
      {R"({"title": "标题", "label": {"name": "标签"}, "more": {"title": ""}})", "标签"},
      {R"({"title": "标题", "label": {"name": ""}, "more": {"title": ""}})", "标题"},
      {R"({"title": "", "label": {"name": ""}})", ""},
      {R"({"areaCode": 1})", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MediaSectionItemData::initWithDictionary(json(c.data))->sectionName(), c.sectionName) << c.data;
}

// Has the set-up method but not the records' base class. The array builder must answer nothing for
// such a type, even from a usable array.
struct NotARecord {
  void setupWithDictionary(const fnd::Json&) {}
};

// Unlike the lists inside a section, this builder skips unusable elements, so five elements with
// two good dictionaries give two records and positions shift.
TEST_F(PageRecordsTest, ArrayBuilderMakesOneRecordPerUsableDictionary) {
  auto labels = arrayWithArray<MediaLabelItem>(json(R"([{"name": "a"}, {}, "b", null, {"name": "c"}])"));
  ASSERT_TRUE(labels);
  ASSERT_EQ(labels->size(), 2u);
  EXPECT_EQ((*labels)[0]->name(), "a");
  EXPECT_EQ((*labels)[1]->name(), "c");

  auto one = arrayWithArray<MediaLabelItem>(json(R"([{"name": "a"}, {}, "s"])"));
  ASSERT_TRUE(one);
  EXPECT_EQ(one->size(), 1u);

  // An array with elements but no usable one gives an empty list, whereas an empty array or a
  // value that is not an array gives no list at all. Callers have to tell the two apart.
  auto skipped = arrayWithArray<MediaItem>(json(R"([{}, 1])"));
  ASSERT_TRUE(skipped);
  EXPECT_TRUE(skipped->empty());

  EXPECT_FALSE(arrayWithArray<MediaLabelItem>(json("[]")));
  EXPECT_FALSE(arrayWithArray<MediaLabelItem>(json(R"({"name": "a"})")));
  EXPECT_FALSE(arrayWithArray<NotARecord>(json(R"([{"name": "a"}])")));
}

// Until a usable dictionary arrives the kept value is null and there is no description. The later
// empty dictionary does not displace the good one, and the description keeps the keys in their
// written order, b before a, with the Chinese text unescaped.
TEST_F(PageRecordsTest, BaseRecordKeepsTheLastUsableDictionary) {
  auto record = BPBaseDataModel::initWithDictionary(json("[1]"));
  EXPECT_TRUE(record->dictionaryValue().is_null());
  EXPECT_FALSE(record->description());
  record->setupWithDictionary(json(R"({"b": 1, "a": "文"})"));
  record->setupWithDictionary(json("{}"));
  EXPECT_EQ(record->description(), R"({"b":1,"a":"文"})");
}

}  // namespace
}  // namespace zt
