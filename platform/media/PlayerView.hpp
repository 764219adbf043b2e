#pragma once

#include "platform/media/Player.hpp"
#include "platform/ui/ImageView.hpp"

namespace media {

// Shows the current video frame of its player, scaled to fit on black. With video output off
// (headless) it stays black.
class PlayerView : public ui::ImageView {
 public:
  explicit PlayerView(const ui::Rect& frame = {});

  const PlayerRef& player() const { return player_; }
  void setPlayer(PlayerRef player);

 private:
  PlayerRef player_;
  ObserverToken frames_;
};

}  // namespace media
