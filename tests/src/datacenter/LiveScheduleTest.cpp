// The live reminder list: entries found again by their text, across a new process, in the
// property-list file of Documents.
#include <gtest/gtest.h>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/LiveScheduleEntry.hpp"
#include "tests/support/AppTest.hpp"

namespace {

// Each test begins and ends without a shared DataCenter, so the list a test sees comes from its
// own files. The two overrides mirror each other: the base sets up first and tears down last.
class LiveScheduleTest : public zt::AppTest {
 protected:
  void SetUp() override {
    zt::AppTest::SetUp();
    DataCenter::resetSharedDataCenter();
  }
  void TearDown() override {
    DataCenter::resetSharedDataCenter();
    zt::AppTest::TearDown();
  }
  static DataCenter& dc() { return DataCenter::sharedDataCenter(); }
  // Stands in for a new process: the data centre that dc() returns next has just the file to learn
  // the list from.
  static void restart() { DataCenter::resetSharedDataCenter(); }
  // A missing or broken file gives the text "unreadable", which shows up as an unequal value in
  // the comparison instead of an empty result being dereferenced.
  static fnd::Json fileContent() {
    auto list = fnd::plist::readFile(DataCenterLiveSchedule::liveSchedulePath());
    return list ? *list : fnd::Json("unreadable");
  }
};

TEST_F(LiveScheduleTest, EntriesAreFoundAgainAfterANewProcess) {
  const std::string news = LiveScheduleEntry::make("1024", "p-88", "2024-05-01 19:00:00",
                                                   "2024-05-01 19:30:00", "新闻联播 (直播) 100%");
  const std::string film = LiveScheduleEntry::make("2048", "p-90", "2024-05-01 20:00:00",
                                                   "2024-05-01 22:00:00", "电影：大 \"海\"");
  // Same ids, end and title as film, but starting at 19:59 instead of 20:00.
  const std::string filmEarlier = LiveScheduleEntry::make("2048", "p-90", "2024-05-01 19:59:00",
                                                          "2024-05-01 22:00:00", "电影：大 \"海\"");

  EXPECT_FALSE(std::filesystem::exists(DataCenterLiveSchedule::liveSchedulePath()));
  EXPECT_FALSE(dc().isInLiveScheduleList(news)) << "first run: nothing is reminded";
  dc().addLiveScheduleInfo(news);
  // The add itself writes the file, before anything is reset.
  EXPECT_EQ(fileContent(), fnd::Json::array({news}));
  dc().addLiveScheduleInfo(film);

  restart();
  EXPECT_TRUE(dc().isInLiveScheduleList(news));
  EXPECT_TRUE(dc().isInLiveScheduleList(film));
  EXPECT_FALSE(dc().isInLiveScheduleList(filmEarlier)) << "another start time is another reminder";
  // The same programme gives the same text again.
  EXPECT_TRUE(dc().isInLiveScheduleList(LiveScheduleEntry::make(
      "1024", "p-88", "2024-05-01 19:00:00", "2024-05-01 19:30:00", "新闻联播 (直播) 100%")));
  dc().addLiveScheduleInfo(filmEarlier);
  // The two entries read back from the file keep their order, and the new one goes after them.
  EXPECT_EQ(dc().liveScheduleArray(), (std::vector<std::string>{news, film, filmEarlier}));
  EXPECT_EQ(fileContent(), fnd::Json::array({news, film, filmEarlier}));
}

TEST_F(LiveScheduleTest, EntryTextIsEscapedForAUrl) {
  const std::string entry = LiveScheduleEntry::make("7", "p 1", "a", "b", "中 \"%<>");
  EXPECT_EQ(entry, "7&&p%201&&a&&b&&%E4%B8%AD%20%22%25%3C%3E");
  // Taken as unsigned char so that a stray UTF-8 byte such as 0xE4 is reported as 228 and not as a
  // negative number.
  for (unsigned char c : entry) EXPECT_TRUE(c > 0x20 && c < 0x7F) << "byte " << int(c);
}

TEST_F(LiveScheduleTest, AFileThatIsNotAListGivesAnEmptyList) {
  for (const char* content : {"not a property list", "<?xml version=\"1.0\"?><plist><dict/></plist>"}) {
    SCOPED_TRACE(content);
    ASSERT_TRUE(fnd::writeFileAtomic(DataCenterLiveSchedule::liveSchedulePath(), content).ok());
    // In the second pass the data centre still knows the entry added in the first, so without a
    // reset the new file content would not be what is tested.
    restart();
    EXPECT_TRUE(dc().liveScheduleArray().empty());
    dc().addLiveScheduleInfo("1&&2&&3&&4&&5");
    EXPECT_EQ(fileContent(), fnd::Json::array({"1&&2&&3&&4&&5"})) << "the next add writes a good file";
  }
}

}  // namespace
