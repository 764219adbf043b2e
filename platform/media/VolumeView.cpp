/*
 * Ties a slider to the shared audio session in both directions and places it beside a route
 * button. Moving the slider sets the session's volume, and a volume change in the session moves
 * the slider. The route button is governed by two separate states: its hidden flag, which also
 * decides the slider's width, and its alpha, which follows the external route. setUp() makes both
 * controls, so it has to run before the setters and the layout.
 */
#include "platform/media/VolumeView.hpp"

#include "platform/media/AudioSession.hpp"

namespace media {

namespace {
constexpr double kRouteWidth = 24, kRouteHeight = 18;
}

void VolumeView::setUp() {
  slider_ = std::make_shared<ui::Slider>();
  slider_->setValue(AudioSession::shared().outputVolume());
  std::weak_ptr<ui::Slider> weakSlider = slider_;
  slider_->addTarget(ui::ControlEvent::ValueChanged, [](ui::Control& control) {
    AudioSession::shared().setOutputVolume(static_cast<float>(static_cast<ui::Slider&>(control).value()));
  });
  // Held weakly, so the session's observer does not keep the slider alive.
  volumeToken_ = AudioSession::shared().addVolumeObserver([weakSlider](float volume) {
    if (auto slider = weakSlider.lock()) slider->setValue(volume);
  });
  addSubview(slider_);
  routeButton_ = std::make_shared<ui::Button>();
  // Matches having no route, so a first setExternalRouteAvailable(false) tells the observers
  // nothing.
  routeButton_->setAlpha(0);
  addSubview(routeButton_);
}

void VolumeView::setShowsVolumeSlider(bool shows) {
  showsSlider_ = shows;
  slider_->setHidden(!shows);
}

void VolumeView::setShowsRouteButton(bool shows) {
  showsRoute_ = shows;
  routeButton_->setHidden(!shows);
}

ui::Rect VolumeView::routeButtonRectForBounds(const ui::Rect& bounds) const {
  // At the right edge, centred vertically: bounds of 200 by 40 at the origin put it at x 176, y
  // 11.
  return {bounds.origin.x + bounds.size.width - kRouteWidth,
          bounds.origin.y + (bounds.size.height - kRouteHeight) / 2, kRouteWidth, kRouteHeight};
}

void VolumeView::setExternalRouteAvailable(bool available) {
  const double alpha = available ? 1 : 0;
  if (routeButton_->alpha() == alpha) return;
  routeButton_->setAlpha(alpha);
  // A copy: an observer may remove itself (or others) while it is told.
  for (auto observers = alphaObservers_; auto& [id, observer] : observers)
    if (alphaObservers_.count(id)) observer(alpha);
}

ObserverToken VolumeView::addRouteButtonAlphaObserver(std::function<void(double)> observer) {
  const std::uint64_t id = nextObserver_++;
  alphaObservers_[id] = std::move(observer);
  std::weak_ptr<View> weak = weak_from_this();
  return ObserverToken([weak, id] {
    if (auto self = std::static_pointer_cast<VolumeView>(weak.lock())) self->alphaObservers_.erase(id);
  });
}

void VolumeView::layoutSubviews() {
  ui::Rect b = bounds();
  ui::Rect route = routeButtonRectForBounds(b);
  routeButton_->setFrame(route);
  // Leaves a gap of 4 before the button: a width of 200 gives 172. The room is kept even while the
  // button's alpha is 0. Below a width of 28 the result would be negative, so it is held at 0.
  double sliderWidth = showsRoute_ ? b.size.width - kRouteWidth - 4 : b.size.width;
  slider_->setFrame({b.origin.x, b.origin.y, std::max(0.0, sliderWidth), b.size.height});
}

}  // namespace media
