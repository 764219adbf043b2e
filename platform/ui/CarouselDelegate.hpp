#pragma once

#include "platform/ui/Geometry.hpp"

namespace ui {

class Carousel;

// The values a carousel asks its delegate for, each with the carousel's own default.
enum class CarouselOption {
  Wrap,              // non-zero: the last item is followed by the first again
  Spacing,           // distance between item centres, in item widths (1)
  VisibleItems,      // how many items have views at a time (enough to fill the carousel)
  OffsetMultiplier,  // items moved by a drag of one item width (1)
  FadeMin,           // items between FadeMin and FadeMax (offsets from the centre) are opaque;
  FadeMax,           //   beyond them they fade over FadeRange items down to FadeMinAlpha
  FadeRange,         // (1)
  FadeMinAlpha,      // (0)
};

// How a carousel places its items and reports taps. Every member has a default.
class CarouselDelegate {
 public:
  virtual ~CarouselDelegate() = default;
  // For a carousel of the custom type: where the item at `offset` (in items from the centre,
  // fractional while moving) stands, from `base` (the item centred, unscaled).
  virtual Transform itemTransformForOffset(Carousel&, double /*offset*/, Transform base) { return base; }
  virtual double valueForOption(Carousel&, CarouselOption, double value) { return value; }
  // A tap on an item, before the carousel brings it to the centre.
  virtual void didSelectItemAtIndex(Carousel&, int /*index*/) {}
  // The scroll offset changed (a drag, a motion, a scroll from code or a reload).
  virtual void carouselDidScroll(Carousel&) {}
  // A motion came to rest: an animated scroll, or the items settling after a drag or a fling.
  virtual void carouselDidEndScrollingAnimation(Carousel&) {}
};

}  // namespace ui
