/*
 * Builds page records for the player tests and puts a controller showing one into a window. A page
 * made by page() goes to placedPlayer(), which ties it to a new player and lays out the view.
 * playPage() then starts what that page names, so the player must already hold a page.
 */
#include "tests/src/player/PlayerKitTest.hpp"

#include "platform/ui/Window.hpp"

namespace player_kit_test {

std::shared_ptr<VideoInfo> stream(const std::string& qualityId, const std::string& url) {
  auto info = std::make_shared<VideoInfo>();
  info->setQuaityId(qualityId);
  // An empty URL leaves the play URL unset; the episode entries in page() are made that way.
  if (!url.empty()) info->setPlayUrl(url);
  return info;
}

std::shared_ptr<VideoPageInfo> page(long ptype, std::vector<std::shared_ptr<VideoInfo>> streams,
                                    std::size_t episodes) {
  auto info = std::make_shared<VideoPageInfo>();
  info->setPtype(ptype);
  info->setTitle("归途 第12集");
  info->setContentId("c-12");
  // Read before the list is moved away below. Without streams the current URL stays unset.
  if (!streams.empty()) info->setCurrentPlayUrl(streams.front()->playUrl());
  info->setQualityVideoList(std::move(streams));
  std::vector<std::shared_ptr<VideoInfo>> series;
  for (std::size_t i = 0; i < episodes; ++i) series.push_back(stream("", ""));
  info->setSeriesVideoList(std::move(series));
  return info;
}

std::shared_ptr<TestPlayerKit> placedPlayer(const std::shared_ptr<ui::Window>& window,
                                            std::shared_ptr<VideoPageInfo> pageInfo) {
  auto player = ui::make<TestPlayerKit>();
  player->initWithContainingViewController(nullptr, nullptr, true);
  // Has to read the play type before the next line moves the page into the player.
  player->videoType = static_cast<unsigned long>(pageInfo->ptype());
  player->videoPageInfo = std::move(pageInfo);
  player->hideControlsAnimated(false);
  player->view()->setFrame({0, 0, window->bounds().width(), VideoPlayerView::kSmallHeight});
  window->addSubview(player->view());
  window->layoutIfNeeded();
  return player;
}

void playPage(VideoPlayerKit& player) {
  const auto& info = *player.videoPageInfo;
  player.playedTime = info.playedTime();
  player.playVideoWithTitle(info.title(), info.currentPlayUrl(), info.contentId(), std::nullopt, false,
                            false);
}

}  // namespace player_kit_test
