/*
 * Gives the media tests a local server, a downloads folder and a text log of what an item reports.
 * SetUp configures the player before a test can create one, and starts the server that url()
 * points at. From there open() attaches the log to a new item, hands the item to a player and
 * turns the run loop until the opening settles. Tests then compare the log's texts, whose order is
 * the order of the reports.
 */
#include "tests/platform/media/MediaTest.hpp"

#include <algorithm>

namespace media_test {

void Reports::watch(const media::ItemRef& item) {
  // The callbacks capture `this`, so the Reports must stay at the same address while the item can
  // still report.
  changes = item->addObserver([this](const media::ItemChange& c) {
    switch (c.key) {
      case media::ItemKey::Status:
        seen.push_back("status " + std::to_string(static_cast<int>(c.status)));
        break;
      case media::ItemKey::PlaybackLikelyToKeepUp:
        seen.push_back(std::string("likely ") + (c.flag ? "1" : "0"));
        break;
      case media::ItemKey::PlaybackBufferEmpty:
        seen.push_back(std::string("empty ") + (c.flag ? "1" : "0"));
        break;
      case media::ItemKey::LoadedTimeRanges:
        seen.push_back("loaded");
        break;
    }
  });
  ends = item->addDidPlayToEndObserver([this] { seen.push_back("end"); });
}

int Reports::count(const std::string& what) const {
  return static_cast<int>(std::count(seen.begin(), seen.end(), what));
}

int Reports::find(const std::string& what, std::size_t from) const {
  for (std::size_t i = from; i < seen.size(); ++i) {
    if (seen[i] == what) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> Reports::flags() const {
  std::vector<std::string> out;
  for (const auto& s : seen) {
    if (s.rfind("likely", 0) == 0 || s.rfind("empty", 0) == 0) out.push_back(s);
  }
  return out;
}

void MediaTest::SetUp() {
  zt::AppTest::SetUp();
  downloads = home() / "Documents" / "downloads";
  zt::fs::create_directories(downloads);
  media::Player::configure({downloads, false, false});
  media::AudioSession::shared().reset();
  // Assigned before the assertion below, because gtest runs TearDown even after a fatal failure in
  // SetUp, and TearDown calls stop() on it.
  server = std::make_unique<standin::StandinServer>(standin::Settings{"test-app", "t0p-s3cret", "|"},
                                                    zt::makeTempDir("standin-data"));
  auto started = server->start(0);
  ASSERT_TRUE(started) << started.error().message;
}

void MediaTest::TearDown() {
  server->stop();
  zt::AppTest::TearDown();
}

media::PlayerRef MediaTest::open(const std::string& address, Reports& reports, bool waitLikely) {
  auto item = media::PlayerItem::create(address);
  reports.watch(item);
  auto player = media::Player::create(item);
  // The result is dropped: after a timeout the player is returned all the same, so callers check
  // the status themselves.
  runUntil([&] {
    return item->status() == media::ItemStatus::Failed || (item->status() == media::ItemStatus::ReadyToPlay &&
                                                           (!waitLikely || item->isPlaybackLikelyToKeepUp()));
  });
  return player;
}

}  // namespace media_test
