/*
 * Builds a player when the screen loads, puts it into full screen and only then hands it the
 * ticket's page to play. One shared pointer holds the player; it is dropped when the screen
 * disappears, unless the player is in full screen at that moment. From then on fullScreen finds no
 * player and does nothing.
 */
#include "src/player/VideoPlayerViewController.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/model/VCAirPortTicket.hpp"

void VideoPlayerViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  const auto& ticketInfo = ticket();
  if (!videoPlayerViewController) {
    // shared_from_this needs the screen to be held by a shared_ptr already when its view loads.
    auto self = std::static_pointer_cast<VideoPlayerViewController>(shared_from_this());
    // No top view of its own; the player still hears the application's events.
    videoPlayerViewController = VideoPlayerKit::videoPlayerWithContainingViewController(self, nullptr, true);
    // Goes to the page info the player starts with, since launchFullScreen runs before the
    // ticket's page replaces it; without a ticket the type is 0.
    videoPlayerViewController->videoPageInfo->setPtype(ticketInfo ? ticketInfo->playtype() : 0);
    videoPlayerViewController->delegate = std::static_pointer_cast<VideoPlayerDelegate>(self);
    videoPlayerViewController->allowPortraitFullscreen = false;
  }
  auto& player = *videoPlayerViewController;
  player.view()->setFrame({0, 44, 320, 199});
  player.launchFullScreen();

  auto page = ticketInfo ? ticketInfo->userInfo() : nullptr;
  player.videoPageInfo = page;
  player.playedTime = page ? page->playedTime() : 0;

  VideoPlayerKit::Text address;
  if (page && page->currentPlayUrl() && !page->currentPlayUrl()->empty()) {
    address = page->currentPlayUrl();
    // A downloaded file is named by its path.
    if (page->ptype() == 3 && address->rfind("file://", 0) != 0) address = "file://" + *address;
  }
  VideoPlayerKit::Text id;
  // An absent or empty content id falls back to the live id; without a page the id stays unset.
  if (page) id = page->contentId() && !page->contentId()->empty() ? page->contentId() : page->liveId();
  player.playVideoWithTitle(page ? page->title() : std::nullopt, address, id, std::nullopt, false, false);
}

void VideoPlayerViewController::viewWillDisappear(bool animated) {
  ZEVO_BaseViewController::viewWillDisappear(animated);
  // Covered by the player's own full-screen screen, this screen is still in use.
  if (videoPlayerViewController && videoPlayerViewController->fullScreenModeToggled) return;
  videoPlayerViewController.reset();
}

void VideoPlayerViewController::fullScreen() {
  if (!videoPlayerViewController) return;
  if (videoPlayerViewController->fullScreenModeToggled)
    videoPlayerViewController->minimizeVideo();
  else
    videoPlayerViewController->launchFullScreen();
}

bool VideoPlayerViewController::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation o) const {
  return o == ui::InterfaceOrientation::LandscapeLeft || o == ui::InterfaceOrientation::LandscapeRight;
}

// Names the same two orientations as the check above; change both together.
unsigned VideoPlayerViewController::supportedInterfaceOrientations() const {
  return ui::OrientationMask::LandscapeLeft | ui::OrientationMask::LandscapeRight;
}

void registerPlayerScreens() {
  ui::ClassRegistry::add<VideoPlayerViewController>(VideoPlayerViewController::kClassName);
}
