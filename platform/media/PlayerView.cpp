#include "platform/media/PlayerView.hpp"

#include "platform/ui/Image.hpp"

namespace media {

PlayerView::PlayerView(const ui::Rect& frame) : ui::ImageView(frame) {
  setBackgroundColor(ui::Color::black());
  setContentMode(ui::ContentMode::ScaleAspectFit);
}

void PlayerView::setPlayer(PlayerRef player) {
  if (player == player_) return;
  frames_.reset();
  player_ = std::move(player);
  setImage(player_ ? player_->currentFrame() : nullptr);
  if (!player_) return;
  // The view does not keep itself alive through its player.
  auto* self = this;
  frames_ = player_->addFrameObserver([self] { self->setImage(self->player_->currentFrame()); });
}

}  // namespace media
