#pragma once

#include <cstdint>
#include <functional>
#include <map>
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

  // An external playback route came or went: the route button shows (alpha 1) or hides
  // (alpha 0), and the observers hear the new alpha when it changed.
  void setExternalRouteAvailable(bool available);
  [[nodiscard]] ObserverToken addRouteButtonAlphaObserver(std::function<void(double)> observer);

 private:
  bool showsSlider_ = true;
  bool showsRoute_ = true;
  std::shared_ptr<ui::Slider> slider_;
  std::shared_ptr<ui::Button> routeButton_;
  ObserverToken volumeToken_;
  std::uint64_t nextObserver_ = 1;
  std::map<std::uint64_t, std::function<void(double)>> alphaObservers_;
};

}  // namespace media
