#pragma once

#include <memory>
#include <vector>

#include "platform/render/Bitmap.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/Window.hpp"

namespace render {

// The windows the screen shows, back to front: visible ones, by window level, then in the
// order they were made key.
std::vector<std::shared_ptr<ui::Window>> screenWindows();

// `view` alone at `scale` pixels per point: its bounds, without its own position. A view
// with an empty size gives a null bitmap.
Bitmap snapshotView(Renderer& renderer, ui::View& view, double scale);
Bitmap snapshotView(ui::View& view, double scale);
// What the screen shows (the screen's size, black where no window is) at `scale`.
Bitmap snapshotScreen(Renderer& renderer, double scale);
Bitmap snapshotScreen(double scale);

}  // namespace render
