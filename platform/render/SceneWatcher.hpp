#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Window.hpp"

namespace render {

// Tells whether the screen needs drawing again: the windows or their trees changed shape,
// a view moved, resized, turned, faded or changed its look, or a view asked to be redrawn.
class SceneWatcher {
 public:
  // True when the scene differs from the last call (always true the first time). Clears
  // the views' requests to be redrawn.
  bool takeChanges(const std::vector<std::shared_ptr<ui::Window>>& windows);

 private:
  std::uint64_t last_ = 0;
  bool seen_ = false;
};

}  // namespace render
