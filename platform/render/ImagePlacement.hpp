#pragma once

#include "platform/ui/Geometry.hpp"
#include "platform/ui/View.hpp"

namespace render {

// Where a picture of `image` size goes inside `bounds` under a content mode: stretched,
// fitted or filled keeping its shape, or at its own size against an edge or corner.
ui::Rect placeImage(ui::Size image, const ui::Rect& bounds, ui::ContentMode mode);

}  // namespace render
