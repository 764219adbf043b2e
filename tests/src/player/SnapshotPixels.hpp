#pragma once

#include <cmath>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/View.hpp"

namespace player_snapshot {

// How many pixels of a control's place in `root`'s picture change when the control is hidden:
// none when it does not show there (hidden, transparent, covered or off the picture).
inline int pixelsShownBy(ui::View& root, const ui::ViewRef& control, double scale = 2) {
  const auto with = render::snapshotView(root, scale);
  const bool hidden = control->isHidden();
  control->setHidden(true);
  const auto without = render::snapshotView(root, scale);
  control->setHidden(hidden);
  const ui::Rect place = control->convertRect(control->bounds(), &root);
  int changed = 0;
  for (int y = static_cast<int>(std::floor(place.y() * scale)); y < std::ceil(place.maxY() * scale); ++y)
    for (int x = static_cast<int>(std::floor(place.x() * scale)); x < std::ceil(place.maxX() * scale); ++x)
      changed += with.pixel(x, y) == without.pixel(x, y) ? 0 : 1;
  return changed;
}

}  // namespace player_snapshot
