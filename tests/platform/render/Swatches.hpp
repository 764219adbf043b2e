#pragma once

#include <cstdlib>
#include <memory>

#include "platform/render/Bitmap.hpp"
#include "platform/ui/View.hpp"

namespace rt {

// A plain view of one colour.
inline std::shared_ptr<ui::View> box(const ui::Rect& frame, ui::Color color) {
  auto v = std::make_shared<ui::View>(frame);
  v->setBackgroundColor(color);
  return v;
}

// A pixel within `slack` of the colour on every channel.
inline bool near(render::Bitmap::Pixel p, ui::Color c, int slack = 3) {
  auto close = [&](int v, double want) { return std::abs(v - want * 255) <= slack; };
  return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b) && close(p.a, c.a);
}

}  // namespace rt
