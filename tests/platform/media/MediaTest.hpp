#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/media/AudioSession.hpp"
#include "platform/media/Player.hpp"
#include "tests/support/AppTest.hpp"
#include "tools/standin/SampleMedia.hpp"
#include "tools/standin/StandinServer.hpp"

namespace media_test {

// Writes down an item's reports as short texts, in order: "status 1", "likely 0", "empty 1",
// "loaded", "end".
struct Reports {
  std::vector<std::string> seen;
  media::ObserverToken changes, ends;

  void watch(const media::ItemRef& item);
  int count(const std::string& what) const;
  // Index of the first report equal to `what` at or after `from`; -1 when none.
  int find(const std::string& what, std::size_t from = 0) const;
  // The buffer-key reports only, in order.
  std::vector<std::string> flags() const;
};

// A fresh home with a downloads folder, the stand-in serving its sample media, players headless.
class MediaTest : public zt::AppTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string url(const std::string& path) const { return server->baseUrl() + path; }
  // Opens `url` in a new player and waits for the first report that settles the opening.
  media::PlayerRef open(const std::string& url, Reports& reports, bool waitLikely = true);

  zt::fs::path downloads;
  std::unique_ptr<standin::StandinServer> server;
};

}  // namespace media_test
