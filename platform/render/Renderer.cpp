/*
 * Turns a tree of views into cairo drawing, walking it back to front. Between begin() and end(),
 * paintTree decides whether a view shows and casts a shadow, and paintView draws its background,
 * own content, layers, subviews and border, calling paintTree again for each subview it keeps.
 * Layers take a parallel path through paintSublayers and paintLayer. Both paths gather a faded or
 * masked picture in a cairo group and finish it through popGroup. The current matrix and clip of
 * the one cairo context carry the position, so whoever moves them wraps the move in cairo_save and
 * cairo_restore.
 */
#include "platform/render/Renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Clock.hpp"
#include "platform/render/Shadow.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationBar.hpp"
#include "platform/ui/PageControl.hpp"
#include "platform/ui/PopupView.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/ProgressView.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/SearchBar.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Switch.hpp"
#include "platform/ui/TabBar.hpp"
#include "platform/ui/TableViewCell.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/TextView.hpp"

namespace render {

// Chosen by kindOf from the class of a view; paintOwn and paintOver switch on it and cast without
// a check, so a kind may only be given to a view that really is of that class.
enum class Renderer::Kind {
  Plain,
  Label,
  ImageView,
  Button,
  TextField,
  TextView,
  Switch,
  Slider,
  ProgressView,
  PageControl,
  ActivityIndicator,
  HUD,
  NavigationBar,
  TabBar,
  TableViewCell,
  ScrollView,
  SearchBar,
};

namespace {

// A shadow path reaching past this many points is taken as a mistake and casts nothing.
constexpr double kFarthest = 1e7;

// Infinities and NaN both fail, in the position as well as in the size.
bool isFinite(const ui::Rect& r) {
  return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
         std::isfinite(r.height());
}

// The smallest rectangle around both; one that is not a number is left out.
ui::Rect unite(const ui::Rect& a, const ui::Rect& b) {
  if (!isFinite(b)) return a;
  // For example (0, 0, 100, 50) and (90, -10, 30, 20) give (0, -10, 120, 60). A non-finite `a` is
  // not filtered here: it stays in the result, and paintWithShadow then paints without a shadow.
  const double x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
  return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

// The clip in the user space of the moment, so the result is only good until the matrix changes.
// Under a rotation it is the box around the clip, which is larger than the clip itself.
ui::Rect clipExtents(cairo_t* cr) {
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  return {x1, y1, x2 - x1, y2 - y1};
}

// Shared edges count as inside, so a subview exactly as large as the clip covers it.
bool containsRect(const ui::Rect& outer, const ui::Rect& inner) {
  return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
         inner.maxY() <= outer.maxY();
}

// A view that paints every point of its frame fully.
bool paintsItsFrameOpaque(const ui::View& v) {
  auto shown = v.presentation();
  const ui::Transform& t = shown.transform;
  return !v.isHidden() && shown.alpha >= 1 && shown.backgroundColor && shown.backgroundColor->a >= 1 &&
         !shown.backgroundColor->pattern && v.layer().cornerRadius <= 0 && t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1;
}

// Looks exactly two levels up, view to panel to popup; a button nested deeper does not count as a
// popup's button.
bool inPopupPanel(const ui::View& v) {
  auto panel = v.superview();
  auto popup = panel ? panel->superview() : nullptr;
  return popup && dynamic_cast<const ui::PopupView*>(popup.get());
}

}  // namespace

// The canvas refers to the image cache and the context to the canvas, so the members must stay
// declared in the order images_, canvas_, context_.
Renderer::Renderer() : canvas_(images_), context_(canvas_) {}

Renderer::~Renderer() = default;

// Clears what the last frame left. The clock is read once here, so that whatever turns with time
// is drawn for the same instant throughout the frame.
void Renderer::begin(cairo_t* cr) {
  canvas_.setTarget(cr);
  stats_ = {};
  state_ = {};
  state_.now = fnd::Clock::nowSeconds();
  huds_.clear();
}

// Painters report animation through state_, which is copied to stats_ for the caller to read after
// the draw. The canvas lets go of the cairo context, which belongs to the caller.
void Renderer::end() {
  stats_.animating = state_.animating;
  canvas_.setTarget(nullptr);
  images_.purge();
}

void Renderer::drawView(cairo_t* cr, ui::View& view) {
  begin(cr);
  view.layoutIfNeeded();
  cairo_save(cr);
  // Brings the bounds' origin to the current origin: with bounds starting at (0, 40), the point y
  // = 40 lands at y = 0. place() is not used, since it would add the view's own center and
  // transform.
  cairo_translate(cr, -view.bounds().x(), -view.bounds().y());
  paintTree(view);
  cairo_restore(cr);
  end();
}

// Later windows are painted over earlier ones. Null entries are skipped, and each window gets its
// own save and restore so that its placement does not move the next.
void Renderer::drawWindows(cairo_t* cr, const std::vector<std::shared_ptr<ui::Window>>& windows) {
  begin(cr);
  for (const auto& window : windows) {
    if (!window) continue;
    window->layoutIfNeeded();
    cairo_save(cr);
    place(*window);
    paintTree(*window);
    cairo_restore(cr);
  }
  end();
}

// From the superview's bounds' coordinates to the view's own: p = center + T (q - mid).
void Renderer::place(ui::View& v) {
  cairo_t* cr = canvas_.cr();
  auto shown = v.presentation();
  ui::Point c = shown.center;
  ui::Rect b = shown.bounds;
  cairo_translate(cr, c.x, c.y);
  const ui::Transform& t = shown.transform;
  if (!t.isIdentity()) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &m);
  }
  // Taking off the middle of the bounds, origin included, is what makes content scroll. With
  // center (100, 50) and bounds (0, 20, 40, 10) the middle is (20, 25), so the point (0, 20) lands
  // at (80, 45).
  cairo_translate(cr, -b.midX(), -b.midY());
}

std::size_t Renderer::firstUncoveredSubview(const std::vector<ui::ViewRef>& subs,
                                            const ui::Rect& clip) const {
  // Runs from the front and stops at the first match. With three subviews of which the second
  // covers the clip, it returns 1: the first is dropped, the second and third are drawn. The index
  // is unsigned, so it is tested before it is lowered.
  for (std::size_t i = subs.size(); i-- > 0;)
    if (paintsItsFrameOpaque(*subs[i]) && containsRect(subs[i]->presentation().frame(), clip)) return i;
  return SIZE_MAX;
}

// Expects the matrix to be in the view's own coordinates already. The shadow is handled here,
// outside paintView, because the view's own clip to its bounds would cut it off.
void Renderer::paintTree(ui::View& v) {
  auto shown = v.presentation();
  if (v.isHidden() || shown.alpha < 0.01) return;
  const auto shadow = shadowOf(v.layer());
  if (!shadow) return paintView(v);
  // What the view draws lies in its bounds and, unless it clips, its subviews' frames.
  ui::Rect drawn = shown.bounds;
  for (const auto& sub : v.subviews())
    if (!sub->isHidden()) drawn = unite(drawn, sub->presentation().frame());
  paintWithShadow(*shadow, v.layer(), shown.alpha, drawn, [&] { paintView(v); });
}

void Renderer::paintWithShadow(const ShadowStyle& shadow, const ui::Layer& layer, double alpha,
                               const ui::Rect& drawn, const std::function<void()>& paint) {
  cairo_t* cr = canvas_.cr();
  if (const auto& path = layer.shadowPath) {
    // The path is the shape: the shadow goes first, then the picture over it.
    const ui::Rect b = path->bounds();
    // Written as a negated test so that NaN, which fails each comparison, also ends up painting
    // without a shadow.
    if (!(std::abs(b.minX()) < kFarthest && std::abs(b.minY()) < kFarthest &&
          std::abs(b.maxX()) < kFarthest && std::abs(b.maxY()) < kFarthest))
      return paint();
    cairo_save(cr);
    cairo_new_path(cr);
    canvas_.path(*path);
    double x0, y0, x1, y1;
    // The path is held in device coordinates once built, so measuring it under the identity matrix
    // gives its extents there. Under a plain scale of 2, a path over (10, 10, 50, 20) measures
    // (20, 20, 100, 40). The restore brings the matrix back but not the path, which is why the
    // path is cleared by hand.
    cairo_identity_matrix(cr);
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    cairo_restore(cr);
    paintShadow(cr, shadow, alpha, {x0, y0, x1 - x0, y1 - y0}, [&](cairo_t* target) {
      // A canvas of its own, because canvas_ must go on pointing at the frame's context.
      Canvas shape(images_);
      shape.setTarget(target);
      shape.path(*path);
      cairo_fill(target);
    });
    return paint();
  }
  // Without a path the shape is the picture itself: drawn aside first, its shadow under it.
  if (!isFinite(drawn)) return paint();
  // The clip bounds the size of the group. Its extents must be read before the restore takes the
  // clip away again.
  cairo_save(cr);
  cairo_rectangle(cr, drawn.x(), drawn.y(), drawn.width(), drawn.height());
  cairo_clip(cr);
  cairo_push_group(cr);
  paint();
  cairo_pattern_t* picture = cairo_pop_group(cr);
  const ui::Rect extents = deviceClipExtents(cr);
  cairo_restore(cr);
  // The alpha is 1 here because `paint` has already worked the view's or layer's alpha into the
  // picture; passing it again would fade the shadow twice.
  paintShadow(cr, shadow, 1, extents, [picture](cairo_t* target) {
    cairo_set_source(target, picture);
    cairo_paint(target);
  });
  cairo_set_source(cr, picture);
  cairo_paint(cr);
  cairo_pattern_destroy(picture);
}

// Leaves the clip narrowed when there is a mask, so callers must hold a cairo_save around it. A
// view outside the clip that does not clip its subviews is still walked, since they may reach into
// view.
void Renderer::paintView(ui::View& v) {
  auto shown = v.presentation();
  double shownAlpha = shown.alpha;
  ++stats_.visited;
  cairo_t* cr = canvas_.cr();
  ui::Rect bounds = shown.bounds;
  ui::Rect clip = clipExtents(cr);
  bool ownVisible = bounds.intersects(clip);
  // Whatever a clipping view holds lies inside it.
  if (v.clipsToBounds() && !ownVisible) return;
  Kind kind = kindOf(v);

  // A pressed button is drawn darker (pictures) or fainter (titles only).
  auto* button = kind == Kind::Button ? static_cast<ui::Button*>(&v) : nullptr;
  bool pressed = button && button->isHighlighted();
  const ui::Layer* mask = v.layer().mask.get();
  bool group = shownAlpha < 1 || pressed || mask;
  // Nothing shows outside the mask, so the group need not be larger than it.
  if (mask) clipToFrame(*mask);
  // The view and its subviews are collected as one picture and faded together; fading each alone
  // would let the lower ones show through the upper.
  if (group) cairo_push_group(cr);
  cairo_save(cr);
  // The clip is measured again so that a subview filling this view counts as covering: in a 100 by
  // 50 view on a larger screen it only has to cover those 100 by 50 points.
  if (v.clipsToBounds()) {
    canvas_.pathRect(bounds, v.layer().cornerRadius);
    cairo_clip(cr);
    clip = clipExtents(cr);
  }
  if (kind == Kind::HUD) huds_.push_back(static_cast<ui::ProgressHUD*>(&v));

  std::vector<ui::ViewRef> order = v.subviewsInDrawingOrder();
  std::size_t first = firstUncoveredSubview(order, clip);
  // A subview that covers the whole clip hides the view's own picture too, so background, content
  // and sublayers are skipped along with the subviews behind it.
  if (ownVisible && first == SIZE_MAX) {
    ++stats_.drawn;
    paintOwn(v, kind);
    paintCustom(v, clip);
    paintSublayers(v.layer());
  }
  if (first != SIZE_MAX) order.erase(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(first));
  for (const auto& sub : order) {
    if (sub->isHidden()) continue;
    cairo_save(cr);
    place(*sub);
    paintTree(*sub);
    cairo_restore(cr);
  }

  if (kind == Kind::HUD) huds_.pop_back();
  if (ownVisible) paintOver(v, kind);
  // The border lies over the subviews.
  if (ownVisible && v.layer().borderWidth > 0)
    canvas_.strokeInside(bounds, v.layer().borderColor, v.layer().borderWidth, v.layer().cornerRadius);
  // Closes the save made inside the group; cairo needs saves and groups to nest, so this comes
  // before popGroup.
  cairo_restore(cr);

  if (group) {
    cairo_pattern_t* picture = popGroup(mask);
    double alpha = shownAlpha;
    // A system button at alpha 0.8 is shown at 0.24 while pressed.
    if (pressed && button->buttonType() == ui::ButtonType::System) alpha *= 0.3;
    cairo_set_source(cr, picture);
    cairo_paint_with_alpha(cr, alpha);
    bool pictures = button && (button->currentImage() || button->currentBackgroundImage());
    if (pressed && button->buttonType() == ui::ButtonType::Custom && button->adjustsImageWhenHighlighted &&
        pictures) {
      // Black is laid through the picture's own alpha, so transparent parts stay clear. At alpha 1
      // a white pixel drops to 0.7.
      cairo_set_source_rgba(cr, 0, 0, 0, 0.3 * alpha);
      cairo_mask(cr, picture);
    }
    cairo_pattern_destroy(picture);
  }
}

void Renderer::paintOwn(ui::View& v, Kind kind) {
  auto shown = v.presentation();
  ui::Rect bounds = shown.bounds;
  if (const auto& bg = shown.backgroundColor) canvas_.fill(bounds, *bg, v.layer().cornerRadius);
  if (v.layer().contents) canvas_.drawImage(v.layer().contents, bounds, v.contentMode(), false);
  switch (kind) {
    case Kind::Plain:
      // A HUD's indicator is an ordinary view somewhere below it, recognised by comparing it with
      // the indicators of the HUDs now on the stack.
      for (const ui::ProgressHUD* hud : huds_)
        if (hud->indicator().get() == &v) paintHUDProgress(canvas_, *hud, bounds);
      break;
    case Kind::Label:
      paintLabel(canvas_, static_cast<ui::Label&>(v));
      break;
    case Kind::ImageView:
      paintImageView(canvas_, static_cast<ui::ImageView&>(v), state_);
      break;
    case Kind::Button:
      paintButton(canvas_, static_cast<ui::Button&>(v), inPopupPanel(v));
      break;
    case Kind::TextField:
      paintTextField(canvas_, static_cast<ui::TextField&>(v));
      break;
    case Kind::TextView:
      paintTextView(canvas_, static_cast<ui::TextView&>(v));
      break;
    case Kind::Switch:
      paintSwitch(canvas_, static_cast<ui::Switch&>(v));
      break;
    case Kind::Slider:
      paintSlider(canvas_, static_cast<ui::Slider&>(v));
      break;
    case Kind::ProgressView:
      paintProgressView(canvas_, static_cast<ui::ProgressView&>(v));
      break;
    case Kind::PageControl:
      paintPageControl(canvas_, static_cast<ui::PageControl&>(v));
      break;
    case Kind::ActivityIndicator:
      paintActivityIndicator(canvas_, static_cast<ui::ActivityIndicatorView&>(v), state_);
      break;
    case Kind::HUD:
      paintHUD(canvas_, static_cast<ui::ProgressHUD&>(v));
      break;
    case Kind::NavigationBar:
      paintNavigationBar(canvas_, static_cast<ui::NavigationBar&>(v));
      break;
    case Kind::TabBar:
      paintTabBar(canvas_, static_cast<ui::TabBar&>(v));
      break;
    case Kind::TableViewCell:
      paintTableViewCell(canvas_, static_cast<ui::TableViewCell&>(v));
      break;
    // Nothing goes under the subviews for these two; paintOver draws their part.
    case Kind::ScrollView:
    case Kind::SearchBar:
      break;
  }
}

void Renderer::paintCustom(ui::View& v, const ui::Rect& clip) {
  cairo_t* cr = canvas_.cr();
  cairo_save(cr);
  context_.reset();
  ui::Rect b = v.bounds();
  // The view is handed only the part of its bounds inside the clip. The sizes are held at zero or
  // more, so an empty overlap does not turn into a negative rectangle.
  double x0 = std::max(b.minX(), clip.minX()), y0 = std::max(b.minY(), clip.minY());
  double x1 = std::min(b.maxX(), clip.maxX()), y1 = std::min(b.maxY(), clip.maxY());
  v.draw(context_, {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)});
  context_.unwind();
  cairo_restore(cr);
}

// The rectangle is built under the mask's placement and survives the restore, as cairo does not
// save the path. The clip is then set in the caller's state. If placing fails the path is empty,
// and so is the clip.
void Renderer::clipToFrame(const ui::Layer& l) {
  cairo_t* cr = canvas_.cr();
  cairo_save(cr);
  cairo_new_path(cr);
  // A mask that cannot be placed lets nothing through.
  if (placeLayer(l)) cairo_rectangle(cr, 0, 0, l.frame.width(), l.frame.height());
  cairo_restore(cr);
  cairo_clip(cr);
}

// The transform turns about the middle of the frame. With frame (10, 20, 40, 40) and a scale of 2,
// the layer's corner (0, 0) lands at (-10, 0). On failure the matrix may be left partly moved, so
// callers save before and restore after.
bool Renderer::placeLayer(const ui::Layer& l) {
  if (!canvas_.translate(l.frame.x(), l.frame.y())) return false;
  const ui::Transform& t = l.affineTransform;
  if (!t.isIdentity()) {
    double cx = l.frame.width() / 2, cy = l.frame.height() / 2;
    if (!canvas_.translate(cx, cy)) return false;
    // A transform that flattens the layer to nothing (or is not a number) is left out.
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    canvas_.transform(m);
    if (!canvas_.translate(-cx, -cy)) return false;
  }
  return true;
}

void Renderer::paintSublayers(const ui::Layer& layer) {
  cairo_t* cr = canvas_.cr();
  for (const ui::LayerRef& sub : layer.sublayers()) {
    // The negated comparison also skips an opacity that is NaN.
    if (sub->hidden || !(sub->opacity >= 0.01)) continue;
    cairo_save(cr);
    if (placeLayer(*sub)) {
      if (const auto shadow = shadowOf(*sub)) {
        ui::Rect drawn = sub->bounds();
        for (const auto& inner : sub->sublayers()) drawn = unite(drawn, inner->frame);
        paintWithShadow(*shadow, *sub, sub->opacity, drawn, [&] { paintLayer(*sub); });
      } else {
        paintLayer(*sub);
      }
    }
    cairo_restore(cr);
  }
}

// Draws in the layer's own coordinates, which the caller has set up with placeLayer. As in
// paintView, a mask narrows the clip beyond this call, until the caller's restore.
void Renderer::paintLayer(const ui::Layer& l) {
  cairo_t* cr = canvas_.cr();
  const ui::Layer* mask = l.mask.get();
  bool group = l.opacity < 1 || mask;
  if (mask) clipToFrame(*mask);
  if (group) cairo_push_group(cr);
  cairo_save(cr);
  ui::Rect b = l.bounds();
  double radius = l.cornerRadius;
  if (l.masksToBounds) {
    canvas_.pathRect(b, radius);
    cairo_clip(cr);
  }
  if (l.backgroundColor) canvas_.fill(b, *l.backgroundColor, radius);
  if (l.contents) canvas_.drawImage(l.contents, b);
  if (auto* gradient = dynamic_cast<const ui::GradientLayer*>(&l)) {
    // The end points are fractions of the layer's size: (0.5, 0) in a 200 by 100 layer becomes
    // (100, 0).
    ui::Point start{gradient->startPoint.x * b.width(), gradient->startPoint.y * b.height()};
    ui::Point end{gradient->endPoint.x * b.width(), gradient->endPoint.y * b.height()};
    if (cairo_pattern_t* p = canvas_.linearGradient(gradient->colors, gradient->locations, start, end)) {
      cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
      canvas_.pathRect(b, radius);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
  } else if (auto* shape = dynamic_cast<const ui::ShapeLayer*>(&l)) {
    if (shape->fillColor && shape->fillColor->a > 0) {
      canvas_.path(shape->path);
      cairo_set_fill_rule(
          cr, shape->fillRule == ui::FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
      canvas_.setColor(*shape->fillColor);
      cairo_fill(cr);
    }
    if (shape->strokeColor && shape->lineWidth > 0) {
      // Filling uses up the current path, so it is built again for the stroke.
      canvas_.path(shape->path);
      cairo_set_line_width(cr, shape->lineWidth);
      canvas_.setDash(shape->lineDashPattern, shape->lineDashPhase);
      canvas_.setLineStyle(shape->lineCap, shape->lineJoin);
      canvas_.setColor(*shape->strokeColor);
      cairo_stroke(cr);
    }
  }
  paintSublayers(l);
  if (l.borderWidth > 0) canvas_.strokeInside(b, l.borderColor, l.borderWidth, radius);
  cairo_restore(cr);
  if (group) {
    cairo_pattern_t* picture = popGroup(mask);
    cairo_set_source(cr, picture);
    cairo_paint_with_alpha(cr, l.opacity);
    cairo_pattern_destroy(picture);
  }
}

// The mask is painted into a second group, and a third holds the picture cut by it, so that the
// caller can still fade the result as one. Only the mask's alpha counts: 0.8 in the picture under
// 0.5 in the mask leaves 0.4. A hidden mask leaves its group empty, and nothing shows.
cairo_pattern_t* Renderer::popGroup(const ui::Layer* mask) {
  cairo_t* cr = canvas_.cr();
  cairo_pattern_t* picture = cairo_pop_group(cr);
  if (!mask) return picture;
  cairo_push_group(cr);
  if (!mask->hidden) {
    cairo_save(cr);
    if (placeLayer(*mask)) paintLayer(*mask);
    cairo_restore(cr);
  }
  cairo_pattern_t* alpha = cairo_pop_group(cr);
  cairo_push_group(cr);
  cairo_set_source(cr, picture);
  cairo_mask(cr, alpha);
  cairo_pattern_destroy(alpha);
  cairo_pattern_destroy(picture);
  return cairo_pop_group(cr);
}

void Renderer::paintOver(ui::View& v, Kind kind) {
  switch (kind) {
    case Kind::TabBar:
      paintTabBarBadges(canvas_, static_cast<ui::TabBar&>(v));
      break;
    case Kind::TableViewCell:
      paintCellSeparator(canvas_, static_cast<ui::TableViewCell&>(v));
      break;
    case Kind::ScrollView:
      paintScrollIndicators(canvas_, static_cast<ui::ScrollView&>(v));
      break;
    case Kind::SearchBar:
      paintSearchBarGlass(canvas_, static_cast<ui::SearchBar&>(v));
      break;
    default:
      break;
  }
}

// The kind of a class is found once, most derived first, so that subclasses made by the
// program draw as the class they extend.
Renderer::Kind Renderer::kindOf(const ui::View& v) {
  // The lookup goes by the actual class of the object, so a program's subclass of Button gets an
  // entry of its own, holding Kind::Button.
  std::type_index type(typeid(v));
  if (auto it = kinds_.find(type); it != kinds_.end()) return it->second;
  Kind kind = Kind::Plain;
  if (dynamic_cast<const ui::Label*>(&v))
    kind = Kind::Label;
  else if (dynamic_cast<const ui::ImageView*>(&v))
    kind = Kind::ImageView;
  else if (dynamic_cast<const ui::Button*>(&v))
    kind = Kind::Button;
  else if (dynamic_cast<const ui::TextField*>(&v))
    kind = Kind::TextField;
  else if (dynamic_cast<const ui::TextView*>(&v))
    kind = Kind::TextView;
  else if (dynamic_cast<const ui::Switch*>(&v))
    kind = Kind::Switch;
  else if (dynamic_cast<const ui::Slider*>(&v))
    kind = Kind::Slider;
  else if (dynamic_cast<const ui::ProgressView*>(&v))
    kind = Kind::ProgressView;
  else if (dynamic_cast<const ui::PageControl*>(&v))
    kind = Kind::PageControl;
  else if (dynamic_cast<const ui::ActivityIndicatorView*>(&v))
    kind = Kind::ActivityIndicator;
  else if (dynamic_cast<const ui::ProgressHUD*>(&v))
    kind = Kind::HUD;
  else if (dynamic_cast<const ui::NavigationBar*>(&v))
    kind = Kind::NavigationBar;
  else if (dynamic_cast<const ui::TabBar*>(&v))
    kind = Kind::TabBar;
  else if (dynamic_cast<const ui::TableViewCell*>(&v))
    kind = Kind::TableViewCell;
  else if (dynamic_cast<const ui::ScrollView*>(&v))
    kind = Kind::ScrollView;
  else if (dynamic_cast<const ui::SearchBar*>(&v))
    kind = Kind::SearchBar;
  // Classes that match nothing are stored as Plain as well, which spares them the chain of casts
  // the next time.
  kinds_.emplace(type, kind);
  return kind;
}

}  // namespace render
