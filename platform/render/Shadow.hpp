#pragma once

#include <cairo.h>

#include <functional>
#include <optional>

#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Layer.hpp"

namespace render {

// How a layer's shadow looks, with its numbers made safe to draw.
struct ShadowStyle {
  ui::Color color;  // the alpha already times the opacity
  ui::Size offset;  // points, in the layer's own coordinates
  double radius;    // points of blur
};

// The shadow a layer casts, or nothing: none when it is transparent, when the layer clips to
// its bounds, or when its offset or blur is not a usable number.
std::optional<ShadowStyle> shadowOf(const ui::Layer& layer);

// Paints under what is drawn next the shadow of a shape given in the current user space of
// `cr`: `fillShape` draws the shape on a context whose user space is that same space (the
// shape's coverage is what counts, not its colour); `deviceExtents` bounds the shape in device
// pixels. The shadow is the shape blurred, in the style's colour times `alpha`, moved by the
// offset, and drawn only inside the current clip.
void paintShadow(cairo_t* cr, const ShadowStyle& style, double alpha, const ui::Rect& deviceExtents,
                 const std::function<void(cairo_t*)>& fillShape);

// The clip of `cr` in device pixels.
ui::Rect deviceClipExtents(cairo_t* cr);

}  // namespace render
