// The keyword history of the search screen: the recording rule as one scenario table, what
// survives a restart, and damaged, cut and half-written files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <variant>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "src/library/SearchViewController.hpp"
#include "src/model/MediaInfo.hpp"
#include "tests/src/library/LibraryFixture.hpp"

namespace {

namespace fs = std::filesystem;

// Works on the history file directly as well as through the screen, so a test can prepare the
// file, build a screen that loads it, and compare the two afterwards.
class SearchHistoryTest : public libt::LibraryFixture {
 protected:
  // A search screen as the router makes it, its view loaded (which reads the history).
  std::shared_ptr<SearchViewController> buildScreen() {
    auto screen = ui::make<SearchViewController>();
    screen->view();
    return screen;
  }
  static fnd::Json storedFile() {
    auto stored = fnd::plist::readFile(SearchViewController::historyPath());
    // The expected histories are objects, so this text equals none of them: a missing or damaged
    // file shows up as a failed comparison rather than a dereferenced empty value.
    return stored ? *stored : fnd::Json("unreadable");
  }
  static void writeRaw(const std::string& bytes) {
    fs::create_directories(SearchViewController::historyPath().parent_path());
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before a screen reads it.
    std::ofstream(SearchViewController::historyPath(), std::ios::binary) << bytes;
  }
  static std::vector<std::string> shownRows(const SearchViewController& screen) {
    std::vector<std::string> rows;
    for (const auto& row : *screen.searchdata()) rows.push_back(row->name().value_or("<none>"));
    return rows;
  }
};

// Marks a step that empties the history; a keyword of its own could not be told from a recorded
// text.
struct Clear {};
using Step = std::variant<std::string, Clear>;

// Recording keywords one after another: the file and the counter after the last step.
TEST_F(SearchHistoryTest, RecordingKeepsTheLastThreeDistinctKeywords) {
  struct Scenario {
    const char* what;
    std::optional<fnd::Json> file;  // before the screen is built; none: no file
    std::vector<Step> steps;
    fnd::Json expected;
    int counter;
  };
  // The expected values fit one rule: a new keyword takes the counter as its key, and the key
  // three below it goes. A to D take 0 to 3, and D removes 0. B again changes nothing; E takes 4
  // and removes 1, leaving 2, 3 and 4. With keys 0, 5 and 6 stored, W takes 7; key 4 does not
  // exist, so four entries remain. A stored key beyond the int range holds the counter at
  // 2147483647, where it also stays after W.
  const Scenario scenarios[] = {
      {"a fresh install", std::nullopt, {std::string("A")}, {{"0", "A"}}, 1},
      {"a fourth keyword removes the oldest",
       std::nullopt,
       {std::string("A"), std::string("B"), std::string("C"), std::string("D")},
       {{"1", "B"}, {"2", "C"}, {"3", "D"}},
       4},
      {"a repeated keyword keeps its key; the next new one removes it",
       std::nullopt,
       {std::string("A"), std::string("B"), std::string("C"), std::string("D"), std::string("B"),
        std::string("E")},
       {{"2", "C"}, {"3", "D"}, {"4", "E"}},
       5},
      {"clear, then record",
       std::nullopt,
       {std::string("A"), std::string("B"), Clear{}, std::string("C")},
       {{"0", "C"}},
       1},
      {"the counter goes on from the largest stored key",
       fnd::Json{{"4", "X"}, {"7", "Y"}},
       {std::string("Z")},
       {{"4", "X"}, {"7", "Y"}, {"8", "Z"}},
       9},
      {"keys with a gap lose nothing",
       fnd::Json{{"0", "X"}, {"5", "Y"}, {"6", "Z"}},
       {std::string("W")},
       {{"0", "X"}, {"5", "Y"}, {"6", "Z"}, {"7", "W"}},
       8},
      {"values that are not keywords are not kept",
       fnd::Json{{"0", "X"}, {"1", 12}, {"2", fnd::Json::array()}},
       {std::string("W")},
       {{"0", "X"}, {"1", "W"}},
       2},
      {"the largest key is held to the counter's range",
       fnd::Json{{"99999999999", "X"}},
       {std::string("W")},
       {{"99999999999", "X"}, {"2147483647", "W"}},
       2147483647},
  };
  for (const auto& s : scenarios) {
    SCOPED_TRACE(s.what);
    // The scenarios share one home, so the file of the previous one has to go, and a prepared file
    // must be in place before the screen loads it.
    fs::remove(SearchViewController::historyPath());
    if (s.file) ASSERT_TRUE(fnd::plist::writeFile(SearchViewController::historyPath(), *s.file).ok());
    auto screen = buildScreen();
    for (const auto& step : s.steps) {
      if (const auto* keyword = std::get_if<std::string>(&step))
        screen->historyList(*keyword);
      else
        screen->qingkong();
    }
    EXPECT_EQ(storedFile(), s.expected);
    // The screen's own copy must match the file after the last step, not just one of the two.
    EXPECT_EQ(screen->dics(), s.expected);
    EXPECT_EQ(screen->historyNB(), s.counter);
  }
  waitUntilIdle();
}

// The history outlives the screen: a new screen shows it newest first, texts as they were.
TEST_F(SearchHistoryTest, KeywordsSurviveARestart) {
  // Holds markup, an entity that is already escaped, quotes and Chinese text: a missed or doubled
  // escape on the way through the file would change it.
  const std::string odd = "<b>&amp; \"引号\" 欢乐</b>";
  {
    auto screen = buildScreen();
    EXPECT_EQ(screen->historyNB(), 0);
    EXPECT_TRUE(screen->dics().empty());
    // Opening the screen alone writes nothing; the file first appears with a recorded keyword.
    EXPECT_FALSE(fs::exists(SearchViewController::historyPath()));
    screen->historyList("欢乐周末");
    screen->historyList(odd);
  }
  auto again = buildScreen();
  // The two keywords took keys 0 and 1, so the counter resumes at 2.
  EXPECT_EQ(again->historyNB(), 2);
  again->refreshMyHistoryRecord();
  EXPECT_EQ(again->Header(), SearchViewController::kHistoryHeader);
  EXPECT_EQ(shownRows(*again), (std::vector<std::string>{odd, "欢乐周末"}));
  waitUntilIdle();
}

// A file that cannot be read is an empty history, said once on the console; the next
// keyword replaces it with a good file.
TEST_F(SearchHistoryTest, DamagedFilesReadAsEmpty) {
  std::string good = *fnd::plist::toXml(fnd::Json{{"0", "A"}, {"1", "B"}});
  const std::pair<const char*, std::string> files[] = {
      {"cut in the middle", good.substr(0, good.size() / 2)},
      {"cut binary list", std::string("bplist00\xd2\x01\x02", 10)},
      {"not a property list", "\x89PNG\r\n\x1a\n garbage"},
      {"empty", ""},
      {"a list at the top", *fnd::plist::toXml(fnd::Json::array({"A", "B"}))},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    writeRaw(bytes);
    // The capture spans loading, showing and recording, so the single line counted below also
    // proves that later steps do not repeat the message.
    testing::internal::CaptureStderr();
    auto screen = buildScreen();
    screen->refreshMyHistoryRecord();
    screen->historyList("C");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("search history"), std::string::npos) << log;
    // Nothing is salvaged from the damaged file, not even the intact first half of the cut one:
    // "C" starts again at key 0.
    EXPECT_EQ(storedFile(), (fnd::Json{{"0", "C"}}));
  }
  waitUntilIdle();
}

// A process killed while it writes the history leaves the last complete file, never a
// partial one. The writer is this test program itself, running the test below in a child.
TEST_F(SearchHistoryTest, KilledWhileSavingLeavesAWholeFile) {
  // Ensures a complete file exists before the first kill.
  buildScreen()->historyList("first");
  const fs::path path = SearchViewController::historyPath();
  for (int round = 0; round < 5; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const std::string filter = "--gtest_filter=SearchHistoryWriter.DISABLED_WritesUntilKilled";
    // These strings are built before fork() because, if the process has other threads, the child
    // may call only async-signal-safe functions until execve.
    const std::string home = "SEARCH_HISTORY_WRITER_HOME=" + fnd::AppHome::home().string();
    const std::string bundle = "SEARCH_HISTORY_WRITER_BUNDLE=" + fnd::AppHome::bundle().string();
    const std::string fd = "SEARCH_HISTORY_WRITER_FD=" + std::to_string(ready[1]);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      const char* argv[] = {"/proc/self/exe", filter.c_str(), "--gtest_also_run_disabled_tests", nullptr};
      // This list replaces the whole environment, so the writer sees just these three variables.
      // The pipe's descriptor stays open across execve, which keeps the number passed in it valid.
      const char* envp[] = {home.c_str(), bundle.c_str(), fd.c_str(), nullptr};
      execve(argv[0], const_cast<char* const*>(argv), const_cast<char* const*>(envp));
      // Reached only if execve fails. _exit ends the child without running the parent's exit
      // handlers or the rest of the tests a second time.
      _exit(127);
    }
    // With the parent's write end closed, a child that dies early makes the read below return 0
    // instead of blocking for good.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer did not start";
    close(ready[0]);
    // The delay grows from 1 ms to 9 ms in steps of 2 over the five rounds, so the kill lands at
    // different points of the saving.
    usleep(1000 + 2000 * round);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child's end means nobody is writing when the file is read. The status must
    // show a signal, since a writer that had exited by itself would prove nothing about
    // interrupted saves.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "round " << round;
    auto stored = fnd::plist::readFile(path);
    ASSERT_TRUE(stored) << "round " << round;
    ASSERT_TRUE(stored->is_object());
    EXPECT_GE(stored->size(), 1u);
    EXPECT_LE(stored->size(), 3u);
  }
  testing::internal::CaptureStderr();
  auto after = buildScreen();
  // A damaged file would be reported on stderr while loading, so silence shows the file was
  // accepted.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(after->dics().empty());
  waitUntilIdle();
}

// The child of the test above: records keywords without end in the given home.
TEST(SearchHistoryWriter, DISABLED_WritesUntilKilled) {
  const char* home = std::getenv("SEARCH_HISTORY_WRITER_HOME");
  const char* bundle = std::getenv("SEARCH_HISTORY_WRITER_BUNDLE");
  const char* fd = std::getenv("SEARCH_HISTORY_WRITER_FD");
  // Keeps the endless loop below from starting when disabled tests are run by hand.
  if (!home || !bundle || !fd) GTEST_SKIP() << "run by KilledWhileSavingLeavesAWholeFile";
  // Has to come before the screen is made, so that the history path lies in the parent's home.
  fnd::AppHome::setUp(home, bundle);
  auto screen = std::make_shared<SearchViewController>();
  // One save is finished before the byte goes out, so the parent's delay starts counting once the
  // writer is past its startup.
  screen->historyList("keyword");
  (void)!write(std::atoi(fd), "x", 1);
  // The number makes each keyword new, as a repeated one would not alter the history, and the 400
  // extra characters give each save more to write. The loop has no end of its own; the parent's
  // SIGKILL stops it.
  for (int i = 0;; ++i) screen->historyList("keyword " + std::to_string(i) + std::string(400, 'x'));
}

}  // namespace
