// The player over the real engine, headless, against the stand-in's generated media.
#include <gtest/gtest.h>

#include <link.h>

#include <cmath>
#include <cstring>

#include "platform/foundation/Files.hpp"
#include "platform/media/MpvLibrary.hpp"
#include "tests/platform/media/MediaTest.hpp"

namespace media_test {
namespace {

using media::ItemStatus;
using media::Time;

// The playback library is opened by the first player, not by the loader: a process that plays
// nothing starts without it.
TEST(MediaLibraryTest, TheProgramDoesNotNeedThePlaybackLibraryToStartAndOpensItOnDemand) {
  // A DT_NEEDED entry holds an offset into the string table, not a name, and the table's own entry
  // may come later in the list. The first pass therefore finds the table and the second reads the
  // names.
  const char* strings = nullptr;
  for (const ElfW(Dyn)* entry = _DYNAMIC; entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_STRTAB) strings = reinterpret_cast<const char*>(entry->d_un.d_ptr);
  }
  ASSERT_NE(strings, nullptr);
  for (const ElfW(Dyn)* entry = _DYNAMIC; entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_NEEDED) {
      EXPECT_EQ(std::strstr(strings + entry->d_un.d_val, "libmpv"), nullptr) << strings + entry->d_un.d_val;
    }
  }
  ASSERT_NE(media::mpv::library(), nullptr);
  mpv_handle* handle = media::mpv::create();
  ASSERT_NE(handle, nullptr);
  // The test owns the handle. It is destroyed through the loaded function table, since the program
  // is not linked against the library.
  media::mpv::lib().terminate_destroy(handle);
}

TEST_F(MediaTest, AnItemBecomesReadyThenLikelyToKeepUpOverHttpAndFromTheDownloadsFolder) {
  auto local = downloads / "clip.mp4";
  ASSERT_TRUE(
      fnd::writeFileAtomic(local, *fnd::readFile(std::string(ZEVO_STANDIN_MEDIA_DIR) + "/short.mp4")));
  for (const std::string& address :
       {url(standin::media::kShortClip), local.string(), "file://" + local.string()}) {
    SCOPED_TRACE(address);
    Reports reports;
    auto item = media::PlayerItem::create(address);
    reports.watch(item);
    auto player = media::Player::create(item);
    EXPECT_TRUE(reports.seen.empty()) << "reports come on a later turn, never inside the call";
    EXPECT_FALSE(item->duration().isValid()) << "no duration before the item is ready";
    ASSERT_TRUE(runUntil([&] { return item->isPlaybackLikelyToKeepUp(); }));

    // The log is searched rather than compared whole, because "loaded" reports may fall anywhere
    // between the ones that matter here.
    int ready = reports.find("status 1");
    ASSERT_GE(ready, 0);
    EXPECT_LT(ready, reports.find("likely 1"));
    EXPECT_EQ(reports.count("status 1"), 1);
    EXPECT_EQ(reports.count("likely 1"), 1);
    EXPECT_NEAR(item->duration().toSeconds(), 2.0, 0.15);
    EXPECT_EQ(player->rate(), 0.0f) << "a new player waits for play()";
    // Loaded ranges may arrive after the likely flag, so they get up to two more seconds. The
    // assertion below also guards the access to element 0.
    runUntil([&] { return !item->loadedTimeRanges().empty(); }, 2);
    ASSERT_FALSE(item->loadedTimeRanges().empty());
    EXPECT_GT(item->loadedTimeRanges()[0].duration.toSeconds(), 0.0);
  }
}

TEST_F(MediaTest, EverySeekEndsWithAFreshNoThenYesAndRapidSeeksLandOnTheLastTarget) {
  Reports reports;
  auto player = open(url(standin::media::kLongClip), reports);
  auto item = player->currentItem();
  ASSERT_TRUE(item->isPlaybackLikelyToKeepUp());

  // Paused has to come first: nothing pauses the player again once the second round has called
  // play().
  for (bool playing : {false, true}) {
    SCOPED_TRACE(playing ? "playing" : "paused");
    if (playing) player->play();
    // Drops the reports of the opening or of the previous round, so that the counts below start
    // from zero.
    reports.seen.clear();
    player->seekTo(Time::seconds(5));
    EXPECT_TRUE(reports.seen.empty());
    ASSERT_TRUE(runUntil([&] { return reports.count("likely 1") == 1; }));
    EXPECT_EQ(reports.flags(), (std::vector<std::string>{"likely 0", "likely 1"}));

    // A scrubber drag: many targets in quick succession, one settled report pair.
    reports.seen.clear();
    for (int i = 1; i <= 20; ++i) {
      player->seekTo(Time::seconds(i));
      // A turn after targets 5, 10, 15 and 20 lets some seeks get under way while later ones are
      // still being asked for, as in a real drag.
      if (i % 5 == 0) fnd::RunLoop::main().runOnce();
    }
    ASSERT_TRUE(runUntil([&] { return item->isPlaybackLikelyToKeepUp(); }));
    // Waits past the first yes, so that a second report pair from an overtaken seek would be
    // caught by the comparison below.
    runUntil([] { return false; }, 0.3);
    EXPECT_EQ(reports.flags(), (std::vector<std::string>{"likely 0", "likely 1"}));
    // While playing, the clock moves on from 20 during the wait above, hence the wider tolerance.
    EXPECT_NEAR(player->currentTime().toSeconds(), 20.0, playing ? 0.8 : 0.15);
  }
}

TEST_F(MediaTest, AStallPausesForGoodAndARefillOnlyReportsLikelyToKeepUp) {
  // The first ~3 s of the clip come at once, the rest once the test lets them go.
  server->faults().add({.file = standin::media::kLongClip, .stallAfterBytes = 60000, .stallSeconds = 60});
  Reports reports;
  auto player = open(url(standin::media::kLongClip), reports);
  auto item = player->currentItem();
  ASSERT_TRUE(item->isPlaybackLikelyToKeepUp());
  player->play();
  EXPECT_EQ(player->rate(), 1.0f);

  // The player has to play through what is already buffered before it runs dry, so this wait is
  // longer than the others.
  ASSERT_TRUE(runUntil([&] { return item->isPlaybackBufferEmpty(); }, 20));
  EXPECT_EQ(player->rate(), 0.0f);
  EXPECT_FALSE(item->isPlaybackLikelyToKeepUp());
  std::size_t stall = reports.find("empty 1");
  // Looks for the first "likely 0" after the first "likely 1" and wants it directly before "empty
  // 1". With "likely 1" at index 2 and "likely 0" at 5, for example, the stall has to be at 6.
  EXPECT_EQ(reports.find("likely 0", reports.find("likely 1")) + 1, static_cast<int>(stall));
  // The server still holds the rest back, so a yes during this wait could not come from new data.
  runUntil([] { return false; }, 0.3);
  EXPECT_FALSE(item->isPlaybackLikelyToKeepUp()) << "still waiting for data";

  // Without this the server would hold the data for 60 seconds, far beyond the wait below.
  server->releaseStalls();

  ASSERT_TRUE(runUntil([&] { return item->isPlaybackLikelyToKeepUp(); }, 10));
  EXPECT_GE(reports.find("empty 0", stall), 0);
  // Taken after the refill and compared half a second later: rate 0 alone would not prove that the
  // clock stands still.
  double at = player->currentTime().toSeconds();
  runUntil([] { return false; }, 0.5);
  EXPECT_EQ(player->rate(), 0.0f) << "a refill does not resume by itself";
  EXPECT_NEAR(player->currentTime().toSeconds(), at, 0.05);

  player->play();
  // The position has to move 0.3 s past the stall, which shows that playback really resumed and
  // not just that the rate was set.
  ASSERT_TRUE(runUntil([&] { return player->currentTime().toSeconds() > at + 0.3; }, 5));
  EXPECT_EQ(player->rate(), 1.0f);
}

TEST_F(MediaTest, AnAddressWithItsSchemeInCapitalsOpensAndIsBufferedOverTheNetwork) {
  // Holding back the rest of the clip keeps the loaded range short; otherwise it could reach the
  // end before the check and prove nothing.
  server->faults().add({.file = standin::media::kLongClip, .stallAfterBytes = 60000, .stallSeconds = 60});
  Reports reports;
  // Cuts the four letters of "http" and keeps the rest from "://" on, so the address differs in
  // the case of its scheme alone.
  auto player = open("HtTp" + url(standin::media::kLongClip).substr(4), reports);
  auto item = player->currentItem();
  ASSERT_EQ(item->status(), ItemStatus::ReadyToPlay);
  ASSERT_TRUE(runUntil([&] { return !item->loadedTimeRanges().empty(); }, 5));
  const auto& range = item->loadedTimeRanges().back();
  // The end of the last range has to stay more than a second short of the clip's duration.
  EXPECT_LT(range.start.toSeconds() + range.duration.toSeconds(), item->duration().toSeconds() - 1)
      << "only what has come is loaded";
  server->releaseStalls();
}

TEST_F(MediaTest, AnItemThatCannotOpenFailsOnceAndSaysNothingMore) {
  server->addGeneratedFile("/media/garbage.mp4", std::string(50000, '\x5a'));
  struct Case {
    const char* name;
    std::string address;
  };
  // The openings fail at different stages: two at the HTTP status, one at the connection, and one
  // after 50000 bytes arrive that are not media.
  const Case cases[] = {
      {"not found", url(standin::media::kMissing)},
      {"server error", url("/media/error.mp4")},
      {"refused connection", "http://127.0.0.1:1/clip.mp4"},
      {"garbage data", url("/media/garbage.mp4")},
  };
  // The rule has to be in place before the loop opens this address.
  server->faults().add({.file = "/media/error.mp4", .status = 503, .body = "down"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reports reports;
    auto player = open(c.address, reports);
    auto item = player->currentItem();
    ASSERT_EQ(item->status(), ItemStatus::Failed);
    EXPECT_FALSE(item->error().message.empty());
    // Neither call may revive the item or add a report: the log is compared whole below and must
    // still hold the one failure.
    player->play();
    player->seekTo(Time::seconds(1));
    runUntil([] { return false; }, 0.3);
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"status 2"}));
  }
}

TEST_F(MediaTest, TheEndIsReportedOnceAndTheItemStaysLoaded) {
  Reports reports;
  auto player = open(url(standin::media::kShortClip), reports);
  auto item = player->currentItem();
  player->play();
  ASSERT_TRUE(runUntil([&] { return reports.count("end") == 1; }, 6));
  EXPECT_EQ(player->rate(), 0.0f);
  EXPECT_EQ(item->status(), ItemStatus::ReadyToPlay);
  EXPECT_NEAR(player->currentTime().toSeconds(), 2.0, 0.2);
  // Leaves time for a second "end", which the count below would show.
  runUntil([] { return false; }, 0.5);
  EXPECT_EQ(reports.count("end"), 1);

  player->play();
  EXPECT_EQ(player->rate(), 0.0f) << "nothing to play at the end";

  // From the start again, playing before the seek landed: it plays, and ends once more.
  player->seekTo(Time::zero());
  player->play();
  EXPECT_EQ(player->rate(), 1.0f);
  // The first "likely 1" came from the opening, so the second marks the landing of the seek to
  // zero.
  ASSERT_TRUE(runUntil([&] { return reports.count("likely 1") == 2; }));
  // A position still near 2.0 would mean that the seek had not taken effect.
  EXPECT_LT(player->currentTime().toSeconds(), 1.0);
  ASSERT_TRUE(runUntil([&] { return reports.count("end") == 2; }, 6));
  EXPECT_EQ(player->rate(), 0.0f);
}

TEST_F(MediaTest, ALiveStreamHasAnIndefiniteDuration) {
  Reports reports;
  // Passing false makes open() return as soon as the item is ready, so the duration is checked
  // without waiting for the buffer; that wait follows separately.
  auto player = open(url(standin::media::kLiveStream), reports, false);
  auto item = player->currentItem();
  ASSERT_EQ(item->status(), ItemStatus::ReadyToPlay);
  EXPECT_TRUE(item->duration().isIndefinite());
  EXPECT_TRUE(runUntil([&] { return item->isPlaybackLikelyToKeepUp(); }));
}

TEST_F(MediaTest, ReplacingTheItemSilencesTheOldOne) {
  Reports first, second;
  auto slow = media::PlayerItem::create(url(standin::media::kLongClip));
  first.watch(slow);
  auto player = media::Player::create(slow);
  // One turn lets the first item's opening get under way, so that the replacement interrupts it
  // rather than coming before it.
  fnd::RunLoop::main().runOnce();
  auto next = media::PlayerItem::create(url(standin::media::kShortClip));
  second.watch(next);
  player->replaceCurrentItem(next);
  ASSERT_TRUE(runUntil([&] { return next->isPlaybackLikelyToKeepUp(); }));
  runUntil([] { return false; }, 0.3);
  EXPECT_TRUE(first.seen.empty());
  EXPECT_EQ(second.count("status 1"), 1);
  // The replaced item is abandoned, not failed: its status stays where it was before the opening.
  EXPECT_EQ(slow->status(), ItemStatus::Unknown);
}

TEST_F(MediaTest, TimeObserversFireWhilePlayingOnceOnChangesAndStopWhenRemoved) {
  Reports reports;
  auto player = open(url(standin::media::kLongClip), reports);

  // A period has to be a positive, finite time. Anything else gives an error with a message
  // instead of a handle.
  for (Time bad : {Time::invalid(), Time::zero(), Time::seconds(-1), Time::indefiniteTime()}) {
    auto refused = player->addPeriodicTimeObserver(bad, [](Time) {});
    EXPECT_FALSE(refused);
    if (!refused) {
      EXPECT_FALSE(refused.error().message.empty());
    }
  }

  // Switched on after the opening. From here advance() moves the observers' time in fixed steps,
  // so calls can be counted exactly: 0 while paused, 1 at play, 11 after a second, 12 at pause, 13
  // after the seek.
  useManualClock();
  int calls = 0, fast = 0;
  auto handle = player->addPeriodicTimeObserver(Time::seconds(0.1), [&](Time) { ++calls; });
  // 1/1000 is one millisecond, below the shortest interval the player honours.
  auto tiny = player->addPeriodicTimeObserver(Time::make(1, 1000), [&](Time) { ++fast; });
  ASSERT_TRUE(handle);
  ASSERT_TRUE(tiny);
  EXPECT_EQ(player->timeObserverCount(), 2u);

  advance(1.0);
  EXPECT_EQ(calls, 0) << "nothing while paused";

  player->play();  // a rate change: one call
  runUntil([&] { return calls == 1; }, 1);
  EXPECT_EQ(calls, 1);
  for (int i = 0; i < 10; ++i) advance(0.1);
  EXPECT_EQ(calls, 11);
  // One call for the rate change, then 1.0 s / 0.02 s = 50. Taken literally, one millisecond would
  // allow up to 1000.
  EXPECT_EQ(fast, 1 + 50) << "intervals below 20 ms count as 20 ms";

  player->pause();
  // Pausing is a rate change too, so it brings one call; the second that follows brings none.
  runUntil([&] { return calls == 12; }, 1);
  advance(1.0);
  EXPECT_EQ(calls, 12);

  player->seekTo(Time::seconds(3));  // a landed seek: one call
  ASSERT_TRUE(runUntil([&] { return calls == 13; }));

  player->removeTimeObserver(*handle);
  // Removing a handle twice, or one that was never given out, does nothing. The count goes from 2
  // to 1 and no lower.
  player->removeTimeObserver(*handle);
  player->removeTimeObserver(media::TimeObserverHandle{999});
  EXPECT_EQ(player->timeObserverCount(), 1u);
  // Play and a full second would have added calls to the removed observer, so an unchanged 13
  // shows that it is gone.
  player->play();
  runUntil([] { return false; }, 0.2);
  advance(1.0);
  EXPECT_EQ(calls, 13);
}

TEST_F(MediaTest, AddressesOutsideTheSafeFormAreRefusedWithoutOpening) {
  zt::fs::create_directories(home() / "Documents" / "other");
  // The path with ".." leads to this file, so its refusal cannot be put down to a missing file.
  ASSERT_TRUE(fnd::writeFileAtomic(home() / "Documents" / "other" / "x.mp4", "x"));
  const std::string refused[] = {
      "ftp://127.0.0.1/clip.mp4",
      "av://lavfi:testsrc",
      "edl://" + url(standin::media::kShortClip),
      "memory://abc",
      "file:///etc/passwd",
      "/etc/passwd",
      (downloads / ".." / "other" / "x.mp4").string(),
      "file://elsewhere/" + (downloads / "x.mp4").string(),
      "clip.mp4",
      "",
      "http://127.0.0.1/\nx",
  };
  for (const auto& address : refused) {
    SCOPED_TRACE(address);
    Reports reports;
    auto player = open(address, reports);
    EXPECT_EQ(player->currentItem()->status(), ItemStatus::Failed);
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"status 2"}));
  }
  EXPECT_TRUE(server->journal().entries().empty());
}

TEST_F(MediaTest, APlaylistAnswerPlaysItsHttpEntryAsTheItemAndFailsOnceOnAnythingElse) {
  server->addGeneratedFile("/media/list.m3u", "#EXTM3U\n" + url(standin::media::kShortClip) + "\n" +
                                                  url(standin::media::kLongClip) + "\n");
  Reports reports;
  auto player = open(url("/media/list.m3u"), reports);
  auto item = player->currentItem();
  ASSERT_EQ(item->status(), ItemStatus::ReadyToPlay) << "the playlist's first entry opens as the item";
  // Two seconds is the length of the short clip, which tells the first entry from the long clip
  // after it.
  EXPECT_NEAR(item->duration().toSeconds(), 2.0, 0.15);
  player->play();
  ASSERT_TRUE(runUntil([&] { return reports.count("end") == 1; }, 6)) << "its clock runs and it ends";
  runUntil([] { return false; }, 0.5);
  EXPECT_EQ(reports.count("status 1"), 1);
  EXPECT_LT(player->currentTime().toSeconds(), 2.5) << "the next entry does not follow";

  zt::fs::create_directories(downloads);
  // A playable clip in the permitted folder: opened directly it would work, so the refusal below
  // comes from a network playlist naming a local file.
  ASSERT_TRUE(fnd::writeFileAtomic(downloads / "clip.mp4",
                                   *fnd::readFile(std::string(ZEVO_STANDIN_MEDIA_DIR) + "/short.mp4")));
  const std::pair<const char*, std::string> refused[] = {
      {"a local file", "#EXTM3U\n" + (downloads / "clip.mp4").string() + "\n"},
      {"another scheme", "#EXTM3U\nftp://127.0.0.1/clip.mp4\n"},
      {"no entry", "#EXTM3U\n"},
      {"itself, again and again", "#EXTM3U\n" + url("/media/self.m3u") + "\n"},
  };
  for (const auto& [name, body] : refused) {
    SCOPED_TRACE(name);
    // Each round serves a new body at the same address. The last body names that address itself,
    // and has to end in one failure rather than load forever.
    server->addGeneratedFile("/media/self.m3u", body);
    Reports failing;
    auto other = open(url("/media/self.m3u"), failing);
    ASSERT_EQ(other->currentItem()->status(), ItemStatus::Failed);
    other->play();
    runUntil([] { return false; }, 0.5);
    EXPECT_EQ(failing.seen, (std::vector<std::string>{"status 2"}));
  }
}

}  // namespace
}  // namespace media_test
