#pragma once

#include <memory>

#include "platform/media/PlayerItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/View.hpp"

namespace media {

// The system volume control: a slider bound to the session's output volume and the button that
// picks an external playback route. No external receiver exists here, so the route button
// stays at alpha 0 (its owner lays out around a button it cannot see).
class VolumeView : public ui::View {
 public:
  explicit VolumeView(const ui::Rect& frame = {}) : ui::View(frame) {}
  void setUp() override;
  void layoutSubviews() override;

  bool showsVolumeSlider() const { return showsSlider_; }
  void setShowsVolumeSlider(bool shows);
  bool showsRouteButton() const { return showsRoute_; }
  void setShowsRouteButton(bool shows);

  const std::shared_ptr<ui::Slider>& volumeSlider() const { return slider_; }
  const std::shared_ptr<ui::Button>& routeButton() const { return routeButton_; }
  // Where the route button sits for the given bounds.
  ui::Rect routeButtonRectForBounds(const ui::Rect& bounds) const;

 private:
  bool showsSlider_ = true;
  bool showsRoute_ = true;
  std::shared_ptr<ui::Slider> slider_;
  std::shared_ptr<ui::Button> routeButton_;
  ObserverToken volumeToken_;
};

}  // namespace media
