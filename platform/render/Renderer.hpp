#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/render/CairoContext.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/ImageCache.hpp"
#include "platform/render/Painters.hpp"
#include "platform/render/Shadow.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/Window.hpp"

namespace ui {
class ProgressHUD;
}

namespace render {

// Draws view trees with cairo: backgrounds, borders, rounding, clipping, transforms, alpha
// and masks for every view, the own content of each kind of view, what a view draws itself
// and the sublayers of its layer. Only what falls inside
// the clip and is not covered by an opaque view in front is drawn. One renderer keeps its
// decoded pictures and text context between frames; main thread only.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // `view` and its subviews, its bounds' top-left at the origin of the context's user space
  // (in points); its own position and transform are left out. Pending layout runs first.
  void drawView(cairo_t* cr, ui::View& view);
  // Windows placed by their frames on a screen whose top-left is the origin, in order.
  void drawWindows(cairo_t* cr, const std::vector<std::shared_ptr<ui::Window>>& windows);

  struct Stats {
    int visited = 0;  // views walked
    int drawn = 0;    // views whose own picture fell inside the clip
    bool animating = false;
  };
  // What the last draw did.
  const Stats& stats() const { return stats_; }

 private:
  enum class Kind;
  void begin(cairo_t* cr);
  void end();
  void place(ui::View& view);
  void paintTree(ui::View& view);
  // A view and its subviews, without its shadow.
  void paintView(ui::View& view);
  // Runs `paint` (the drawing of `layer`'s view or of the layer) with the layer's shadow under
  // it; `alpha` is what the view's or layer's own alpha makes of the shadow. Without a shadow
  // path the shape is what `paint` draws inside `drawn` (in the current user space).
  void paintWithShadow(const ShadowStyle& shadow, const ui::Layer& layer, double alpha, const ui::Rect& drawn,
                       const std::function<void()>& paint);
  void paintOwn(ui::View& view, Kind kind);
  // What lies over the subviews.
  void paintOver(ui::View& view, Kind kind);
  // A view's own drawing call, its state kept apart from the renderer's.
  void paintCustom(ui::View& view, const ui::Rect& clip);
  // Sublayers in their superlayer's coordinates, back to front.
  void paintSublayers(const ui::Layer& layer);
  // Moves to a layer's own coordinates; false (and the layer left out) when its frame or
  // transform cannot be used.
  bool placeLayer(const ui::Layer& layer);
  // Narrows the clip to a layer's frame.
  void clipToFrame(const ui::Layer& layer);
  void paintLayer(const ui::Layer& layer);
  // Ends the group begun for a view or layer: its picture, cut by the mask's alpha when
  // there is a mask. The caller destroys the pattern.
  cairo_pattern_t* popGroup(const ui::Layer* mask);
  // The frontmost of `order` (back to front) whose opaque frame covers `clip`; what lies
  // behind it need not be drawn. SIZE_MAX when none does.
  std::size_t firstUncoveredSubview(const std::vector<ui::ViewRef>& order, const ui::Rect& clip) const;
  Kind kindOf(const ui::View& view);

  ImageCache images_;
  Canvas canvas_;
  CairoContext context_;
  PaintState state_;
  Stats stats_;
  std::unordered_map<std::type_index, Kind> kinds_;
  std::vector<const ui::ProgressHUD*> huds_;  // the HUDs being drawn, innermost last
};

}  // namespace render
