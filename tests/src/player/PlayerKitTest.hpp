#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/player/VideoPlayerKit.hpp"
#include "tests/support/ui/UiTest.hpp"

// The controller with the network status, and the parts that later work fills in, under the
// test's hand.
class TestPlayerKit : public VideoPlayerKit {
 public:
  int networkStatus = 2;
  int previousStatus = 2;
  int nextCalls = 0, minimizeCalls = 0, leaveCalls = 0;
  void playTheNext() override { ++nextCalls; }
  void minimizeVideo() override {
    ++minimizeCalls;
    VideoPlayerKit::minimizeVideo();
  }
  void backss(bool leave) override {
    ++leaveCalls;
    VideoPlayerKit::backss(leave);
  }

 protected:
  int currentNetworkStatus() const override { return networkStatus; }
  int previousNetworkStatus() const override { return previousStatus; }
};

namespace player_kit_test {

std::shared_ptr<VideoInfo> stream(const std::string& qualityId, const std::string& url);

// A page of the play type with one stream per (quality id, URL).
std::shared_ptr<VideoPageInfo> page(long ptype, std::vector<std::shared_ptr<VideoInfo>> streams = {},
                                    std::size_t episodes = 0);

// A controller placed in the window as the detail screen places it, 180 points high.
std::shared_ptr<TestPlayerKit> placedPlayer(const std::shared_ptr<ui::Window>& window,
                                            std::shared_ptr<VideoPageInfo> pageInfo);

// Starts the page's current stream as the hosts do.
void playPage(VideoPlayerKit& player);

}  // namespace player_kit_test
