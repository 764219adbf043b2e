/*
 * Parses page sections and checks how a section, its own records and its child blocks are tied
 * together. Records added directly or through a block are gathered into one shown list in the
 * order of adding, and get a layout attribute and a weak pointer back to the section. A block also
 * picks the live programme to show at the current moment, here 2015-03-02 20:30:00. Parsed cases
 * share one fixture dictionary, while the others build their records by hand so that times and
 * order are under control.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/foundation/Files.hpp"
#include "src/model/BaseDataInfo.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaMoreInfo.hpp"
#include "src/model/MediaSectionChildInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/support/AreaItemAttribute.hpp"
#include "tests/src/model/ModelTest.hpp"

namespace zt {
namespace {

class MediaSectionInfoTest : public ModelTest {
 protected:
  // The file is read and parsed again on each call, so a test may change the dictionary it gets
  // without affecting another.
  static fnd::Json sectionFixture() {
    auto bytes = fnd::readFile(fixture("model/older/section.json"));
    // The fatal ASSERT macros need a function that returns void, so the missing file is recorded
    // as a failure and the function goes on with empty text.
    if (!bytes) ADD_FAILURE() << "missing fixture model/older/section.json";
    return json(bytes ? *bytes : "");
  }

  static std::shared_ptr<MediaInfo> media(const char* title) {
    auto info = std::make_shared<MediaInfo>();
    info->setTitle(title);
    return info;
  }

  // A null argument leaves that time unset, which gives a record whose start or end is absent.
  static std::shared_ptr<LiveMediaInfo> programme(const char* start, const char* end) {
    auto live = std::make_shared<LiveMediaInfo>();
    if (start) live->setStartTime(start);
    if (end) live->setEndTime(end);
    // The block's walk writes 0, 1 or 2, so a 9 found afterwards shows that it did not mark this
    // record.
    live->setLiveType(9);  // not yet looked at
    return live;
  }
};

TEST_F(MediaSectionInfoTest, AddOperationsLayOutAndPointBackToTheSection) {
  // The section has to be owned by a shared_ptr before records are added, because they receive a
  // weak pointer to it.
  auto section = std::make_shared<MediaSectionInfo>();
  // Set before the first record is added, so that the layout attributes can carry it; they hold it
  // as the number 68, not as text.
  section->setAreaCode("68");
  EXPECT_TRUE(section->data().empty());
  EXPECT_TRUE(section->children().empty());
  EXPECT_TRUE(section->mediaList().empty());
  EXPECT_TRUE(section->categorys().is_null());

  auto own = media("own");
  section->addData(own);
  ASSERT_TRUE(own->itemAttribute());
  EXPECT_EQ(own->itemAttribute()->areaCode(), 68);
  EXPECT_FALSE(own->itemAttribute()->asChildren());
  EXPECT_EQ(own->itemAttribute()->numbersOfRow(), 1);
  EXPECT_EQ(own->section().lock(), section);

  auto shown = media("shown");
  // A record added this way joins the shown list but not data(), and is laid out two to a row
  // where an own record has a row to itself.
  section->addMediaAsChild(shown);
  EXPECT_TRUE(shown->itemAttribute()->asChildren());
  EXPECT_EQ(shown->itemAttribute()->numbersOfRow(), 2);
  EXPECT_EQ(shown->section().lock(), section);

  auto child = std::make_shared<MediaSectionChildInfo>();
  // The live record has no title, so it appears as the absent entry in the order check below.
  child->setMediaList({media("c1"), media("c2"), std::make_shared<LiveMediaInfo>()});
  section->addChild(child);
  section->addMediaAsChildFromArray({media("a1"), media("a2")});

  EXPECT_EQ(section->data(), std::vector<std::shared_ptr<MediaInfo>>{own});
  ASSERT_EQ(section->children().size(), 1u);
  EXPECT_EQ(section->children()[0], child);
  // Seven is the own record, the shown one, three from the block and two from the array.
  ASSERT_EQ(section->mediaList().size(), 7u);
  std::vector<std::optional<std::string>> order;
  for (const auto& m : section->mediaList()) order.push_back(m->title());
  EXPECT_EQ(order,
            (std::vector<std::optional<std::string>>{"own", "shown", "c1", "c2", std::nullopt, "a1", "a2"}));
  for (const auto& m : child->mediaList()) {
    EXPECT_EQ(m->section().lock(), section);
    EXPECT_TRUE(m->itemAttribute()->asChildren());
    EXPECT_EQ(m->itemAttribute()->areaCode(), 68);
  }
  EXPECT_TRUE(child->section().expired());  // only its setter sets it

  // Only the shown list is cleared; the section keeps its own records and its blocks.
  section->removeAllMedias();
  EXPECT_TRUE(section->mediaList().empty());
  EXPECT_EQ(section->data().size(), 1u);
  EXPECT_EQ(section->children().size(), 1u);

  // The records never keep their section alive.
  section.reset();
  EXPECT_TRUE(own->section().expired());
  EXPECT_TRUE(shown->section().expired());
}

TEST_F(MediaSectionInfoTest, MarginFollowsTheAreaCode) {
  // The code is compared as a number, so " 74" with a leading space still gives 0. A missing code
  // and text that is no number fall under the general margin of 6.
  struct Case {
    std::optional<std::string> areaCode;
    float margin;
  } cases[] = {{"1", 0}, {"74", 0},  {"102", 0},        {"68", 6},
               {"0", 6}, {"abc", 6}, {std::nullopt, 6}, {" 74", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.areaCode.value_or("none"));
    MediaSectionInfo section;
    section.setAreaCode(c.areaCode);
    EXPECT_FLOAT_EQ(section.margin(), c.margin);
  }
}

TEST_F(MediaSectionInfoTest, AnAutomaticRecommendationIsMarkedAsOne) {
  // The untouched fixture gives the reference count, so the flag is shown to mark the section
  // without adding or dropping records.
  const std::size_t records =
      MediaSectionInfo::sectionInfoWithDictionary(sectionFixture())->mediaList().size();
  // With an empty fixture the count comparisons below would hold without proving anything.
  ASSERT_GT(records, 0u);
  for (const auto& [value, marked] : std::vector<std::pair<fnd::Json, bool>>{
           {"1", true}, {1, true}, {"0", false}, {0, false}, {nullptr, false}, {"no", false}}) {
    fnd::Json dictionary = sectionFixture();
    // The flag sits in the inner "data" dictionary, not at the top level beside it.
    dictionary["data"]["autoRecommend"] = value;
    auto section = MediaSectionInfo::sectionInfoWithDictionary(dictionary);
    EXPECT_EQ(section->autoRecommend(), marked) << value.dump();
    EXPECT_EQ(section->sectionName(), "电视直播") << "the rest of the section reads as before";
    EXPECT_EQ(section->mediaList().size(), records) << value.dump();
  }
}

TEST_F(MediaSectionInfoTest, ParsesASectionDictionaryIntoRecordsAndBlocks) {
  auto section = MediaSectionInfo::sectionInfoWithDictionary(sectionFixture());
  EXPECT_EQ(section->sectionIndex(), 3u);
  EXPECT_EQ(section->sectionPath(), "/clt4/4G/mx7roct/zb/index.json");
  EXPECT_EQ(section->sectionName(), "电视直播");
  EXPECT_EQ(section->areaCode(), "68");  // sent as a number
  EXPECT_FALSE(section->autoRecommend());
  EXPECT_EQ(section->recommendParam(), "channel=3");
  ASSERT_TRUE(section->moreInfo());
  EXPECT_EQ(section->moreInfo()->name(), "更多直播");
  EXPECT_EQ(section->moreInfo()->title(), "直播");
  EXPECT_EQ(section->moreInfo()->clickType(), 4);
  EXPECT_EQ(section->moreInfo()->clickParam(), "/clt4/4G/zb/more.json");
  EXPECT_EQ(section->moreInfo()->recommendID(), "r-77");
  EXPECT_EQ(section->moreInfo()->subscript(), "HOT");
  EXPECT_EQ(section->productID(), 1002);

  ASSERT_EQ(section->data().size(), 2u);
  // The live ID decides the type of a record: a non-empty one makes a LiveMediaInfo, anything less
  // a plain MediaInfo, for which this cast gives null.
  EXPECT_TRUE(std::dynamic_pointer_cast<LiveMediaInfo>(section->data()[0]));
  EXPECT_EQ(section->data()[0]->cover(), "http://img.zevo.test/img/cctv1.png");
  EXPECT_FALSE(std::dynamic_pointer_cast<LiveMediaInfo>(section->data()[1]));  // empty "liveId"
  EXPECT_EQ(section->data()[1]->subscript(), "更新至8集");

  // Two usable blocks; the empty one and the text are dropped.
  ASSERT_EQ(section->children().size(), 2u);
  EXPECT_EQ(section->children()[0]->index(), 1);
  EXPECT_EQ(section->children()[1]->index(), 2);
  ASSERT_EQ(section->children()[0]->mediaList().size(), 3u);
  EXPECT_TRUE(std::dynamic_pointer_cast<LiveMediaInfo>(section->children()[0]->mediaList()[0]));
  EXPECT_FALSE(std::dynamic_pointer_cast<LiveMediaInfo>(section->children()[1]->mediaList()[0]));

  // Two own records come first, then three from the first block and one from the second. The shown
  // list shares the objects instead of copying them, so index 2 is the very record that opens the
  // first block.
  ASSERT_EQ(section->mediaList().size(), 6u);
  EXPECT_EQ(section->mediaList()[0], section->data()[0]);
  EXPECT_EQ(section->mediaList()[2], section->children()[0]->mediaList()[0]);
  EXPECT_EQ(section->mediaList()[5]->title(), "第一集");
  for (size_t i = 0; i < section->mediaList().size(); ++i) {
    const auto& m = section->mediaList()[i];
    EXPECT_EQ(m->section().lock(), section) << i;
    // Indexes 0 and 1 are the section's own records; from 2 on they come from blocks and are laid
    // out as children.
    EXPECT_EQ(m->itemAttribute()->asChildren(), i >= 2) << i;
  }

  // The block's programme on air at 20:30 is the second one.
  auto onAir = section->children()[0]->mediaInfoForLive();
  ASSERT_TRUE(onAir);
  EXPECT_EQ(onAir->title(), "足球之夜");

  // Parsing again starts the shown list afresh.
  section->setupWithDictionary(sectionFixture());
  // If the second parse appended to the old list, this would be 12.
  EXPECT_EQ(section->mediaList().size(), 6u);
}

TEST_F(MediaSectionInfoTest, UnusableSectionPartsAreAbsent) {
  // A part of the wrong kind is left out without spoiling the others: the list in areaCode gives
  // no code, the single dictionary in children gives no blocks, and the empty "more" gives no
  // further info.
  auto section = MediaSectionInfo::sectionInfoWithDictionary(json(R"({"index": "x", "data": {
      "more": {}, "label": "name", "areaCode": [68], "data": [null, "x"], "children": {"index": 1}}})"));
  EXPECT_FALSE(section->moreInfo());
  EXPECT_EQ(section->productID(), 0);
  EXPECT_FALSE(section->sectionName());
  EXPECT_FALSE(section->areaCode());
  EXPECT_EQ(section->data().size(), 2u);  // one empty record per element
  // The value -1 is the default of a fresh record, so the null and the text each produced a record
  // that stayed unfilled.
  EXPECT_EQ(section->data()[0]->clickType(), -1);
  EXPECT_TRUE(section->children().empty());

  // For the same input the section factory still returns an object, while the other two factories
  // return null, so their callers have to check.
  for (const char* unusable : {"null", "{}", "[]", "3"}) {
    auto empty = MediaSectionInfo::sectionInfoWithDictionary(json(unusable));
    EXPECT_TRUE(empty->mediaList().empty());
    EXPECT_FALSE(MediaMoreInfo::moreInfoWithDictionary(json(unusable)));
    EXPECT_FALSE(MediaSectionChildInfo::childInfoWithDictionary(json(unusable), nullptr));
  }
  // Any key makes the dictionary usable, so a block with an empty list is kept. No section is
  // needed to build one.
  auto child = MediaSectionChildInfo::childInfoWithDictionary(json(R"({"index": 4, "data": []})"), nullptr);
  ASSERT_TRUE(child);
  EXPECT_EQ(child->index(), 4);
  EXPECT_TRUE(child->mediaList().empty());
}

// Both ends are covered: with two records, 2 is the first index past the end, and -1 gives null as
// well.
TEST_F(MediaSectionInfoTest, MediaAtIndexStopsAtTheEnd) {
  MediaSectionChildInfo child;
  auto a = media("a"), b = media("b");
  child.setMediaList({a, b});
  EXPECT_EQ(child.mediaAtIndex(0), a);
  EXPECT_EQ(child.mediaAtIndex(1), b);
  EXPECT_FALSE(child.mediaAtIndex(2));
  EXPECT_FALSE(child.mediaAtIndex(-1));
}

// The block walks its live records in order and marks them as it goes: 0 on air, 1 over, 2 for the
// first coming one. It stops at the first on air and returns it; otherwise it returns the last
// ended one, and failing that the first coming one. validLiveMediaItem differs on the last point,
// since it takes the later of two coming items.
TEST_F(MediaSectionInfoTest, LiveRecordOfABlockAtAFixedNow) {
  // Now is 2015-03-02 20:30:00.
  const char* ended1[] = {"2015-03-02 18:00:00", "2015-03-02 19:00:00"};
  const char* ended2[] = {"2015-03-02 19:00:00", "2015-03-02 20:00:00"};
  const char* coming1[] = {"2015-03-02 21:00:00", "2015-03-02 22:00:00"};
  const char* coming2[] = {"2015-03-02 22:00:00", "2015-03-02 23:00:00"};
  const char* onAir[] = {"2015-03-02 20:00:00", "2015-03-02 21:00:00"};

  {
    SCOPED_TRACE("ended, ended, coming, coming");
    auto a = programme(ended1[0], ended1[1]), b = programme(ended2[0], ended2[1]);
    auto c = programme(coming1[0], coming1[1]), d = programme(coming2[0], coming2[1]);
    MediaSectionChildInfo child;
    child.setMediaList({a, b, c, d});
    // The two coming programmes after b do not displace it.
    EXPECT_EQ(child.mediaInfoForLive(), b);
    EXPECT_EQ(a->liveType(), 1);
    EXPECT_EQ(b->liveType(), 1);
    EXPECT_EQ(c->liveType(), 2);
    EXPECT_EQ(d->liveType(), 9);  // only the first coming one is marked
  }
  {
    SCOPED_TRACE("coming, ended, on air, on air");
    auto c = programme(coming1[0], coming1[1]), a = programme(ended1[0], ended1[1]);
    auto e = programme(onAir[0], onAir[1]), f = programme(onAir[0], onAir[1]);
    MediaSectionChildInfo child;
    // The plain record is passed over although it comes first, and neither the coming nor the
    // ended programme before e ends the search.
    child.setMediaList({media("not live"), c, a, e, f});
    EXPECT_EQ(child.mediaInfoForLive(), e);
    EXPECT_EQ(e->liveType(), 0);
    EXPECT_EQ(f->liveType(), 9);  // the walk stopped
  }
  {
    SCOPED_TRACE("coming, coming");
    auto c = programme(coming1[0], coming1[1]), d = programme(coming2[0], coming2[1]);
    MediaSectionChildInfo child;
    child.setMediaList({c, d});
    EXPECT_EQ(child.mediaInfoForLive(), c);  // the first coming one, not the last
  }
  {
    SCOPED_TRACE("the start and the end instants are on air");
    // Both bounds count as on air here, unlike in MediaItem::liveType(), where a start or an end
    // equal to now gives 2. The same programme can therefore be on air in a block and coming as an
    // item.
    auto starting = programme("2015-03-02 20:30:00", "2015-03-02 21:00:00");
    auto ending = programme("2015-03-02 20:00:00", "2015-03-02 20:30:00");
    // Each programme needs its own block: in a shared one the walk would stop at the first and
    // leave the other at 9.
    MediaSectionChildInfo first, second;
    first.setMediaList({starting});
    second.setMediaList({ending});
    EXPECT_EQ(first.mediaInfoForLive(), starting);
    EXPECT_EQ(starting->liveType(), 0);
    EXPECT_EQ(second.mediaInfoForLive(), ending);
    EXPECT_EQ(ending->liveType(), 0);
  }
  {
    SCOPED_TRACE("times that cannot be read wait like coming ones");
    auto noStart = programme(nullptr, "2015-03-02 23:00:00");
    auto badEnd = programme("2015-03-02 20:00:00", "tonight");
    auto ended = programme(ended1[0], ended1[1]);
    MediaSectionChildInfo child;
    // noStart comes first and takes the single mark for a coming programme, which leaves badEnd at
    // 9. The ended one is preferred to both, although it stands last.
    child.setMediaList({noStart, badEnd, ended});
    EXPECT_EQ(child.mediaInfoForLive(), ended);
    EXPECT_EQ(noStart->liveType(), 2);
    EXPECT_EQ(badEnd->liveType(), 9);
  }
  // A block without live records gives null, just as an empty one does.
  MediaSectionChildInfo none;
  EXPECT_FALSE(none.mediaInfoForLive());
  none.setMediaList({media("a"), media("b")});
  EXPECT_FALSE(none.mediaInfoForLive());
}

TEST_F(MediaSectionInfoTest, DebugDescriptionsNameTheirFields) {
  auto section = MediaSectionInfo::sectionInfoWithDictionary(sectionFixture());
  // Object addresses change from run to run, so they are matched as hex digits. The colon after
  // recommendParam is a full-width one, unlike the others, and the pattern has to keep it.
  std::regex sectionText(
      "<MediaSectionInfo: 0x[0-9a-f]+>,margin: 6\\.000000,sectionIndex: 3,"
      "sectionPath: /clt4/4G/mx7roct/zb/index\\.json,sectionName: 电视直播,areaCode: 68,autoRecommend: 0,"
      "recommendParam：channel=3,mediaList: \\(<LiveMediaInfo: 0x[0-9a-f]+>, <MediaInfo: 0x[0-9a-f]+>, .*\\),"
      "moreInfo: <MediaMoreInfo: 0x[0-9a-f]+>");
  // regex_match needs the whole text to fit, so a field added to the description, even at its end,
  // makes this fail.
  EXPECT_TRUE(std::regex_match(section->debugDescription(), sectionText)) << section->debugDescription();

  std::regex moreText(
      "<MediaMoreInfo: 0x[0-9a-f]+>,name: 更多直播,title: 直播,clickParam: "
      "/clt4/4G/zb/more\\.json,clickType: 4,"
      "subscript: HOT,recommendID: r-77");
  EXPECT_TRUE(std::regex_match(section->moreInfo()->debugDescription(), moreText))
      << section->moreInfo()->debugDescription();
  // An absent text is printed as (null), not left blank.
  EXPECT_NE(MediaMoreInfo().debugDescription().find("name: (null)"), std::string::npos);
}

TEST_F(MediaSectionInfoTest, ThinAreaRecordKeepsItsCodeAndStartsAnEmptySectionList) {
  BaseDataInfo area;
  // The list has one element, yet data() is an empty array: the sections are not taken over from
  // the dictionary, and a non-empty list only turns null into an array to be filled.
  area.setupWithDictionary(json(R"({"areaCode": "68", "areaName": "直播", "data": [{"index": "1"}]})"));
  EXPECT_EQ(area.areaCode(), "68");
  EXPECT_EQ(area.areaName(), "直播");
  EXPECT_EQ(area.data(), fnd::Json::array());

  BaseDataInfo withoutSections;
  withoutSections.setupWithDictionary(json(R"({"areaCode": "1", "data": []})"));
  // Null here against an empty array above tells an area without sections from one that has some.
  EXPECT_TRUE(withoutSections.data().is_null());
}

}  // namespace
}  // namespace zt
