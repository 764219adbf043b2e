// Pictures, buttons and the standard controls, and the HUD's own parts.
#include <algorithm>
#include <cmath>

#include "platform/render/Painters.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/PageControl.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/ProgressView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Switch.hpp"

namespace render {
namespace {

// The fallback grey for the slider's part above the thumb and for a progress track with no tint of
// its own.
const ui::Color kTrack = ui::Color::fromWhite(0.72);
const ui::Color kSeparator = ui::Color::fromWhite(0.8);

// A round knob with a soft edge under it.
void knob(Canvas& canvas, ui::Point center, double radius, const ui::Color& color) {
  // The shadow goes first, so the knob covers all but its rim. One point lower and half a point
  // larger, it shows 1.5 points below the knob and nothing above it.
  canvas.fillCircle({center.x, center.y + 1}, radius + 0.5, ui::Color::fromWhite(0, 0.12));
  canvas.fillCircle(center, radius, color);
  cairo_t* cr = canvas.cr();
  // cairo_arc draws a line from the current point to the start of the arc if there is one; a new
  // sub-path keeps the outline a plain circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, center.x, center.y, radius, 0, 2 * M_PI);
  canvas.setColor(ui::Color::fromWhite(0, 0.1));
  cairo_set_line_width(cr, canvas.hairline());
  cairo_stroke(cr);
}

// A bar with round ends.
void bar(Canvas& canvas, const ui::Rect& rect, const ui::Color& color) {
  // Half the shorter side makes each end a semicircle, and a bar narrower than it is high still
  // gets a radius that fits.
  canvas.fill(rect, color, std::min(rect.width(), rect.height()) / 2);
}

}  // namespace

// Picks the one picture to show, then places it by the view's content mode. A running animation
// wins over both the highlighted and the normal picture.
void paintImageView(Canvas& canvas, const ui::ImageView& view, PaintState& state) {
  ui::ImageRef image =
      view.isHighlighted() && view.highlightedImage() ? view.highlightedImage() : view.image();
  if (view.isAnimating() && !view.animationImages.empty()) {
    std::size_t count = view.animationImages.size();
    // Without a duration each picture lasts a thirtieth of a second, so 15 pictures loop in half a
    // second.
    double duration = view.animationDuration > 0 ? view.animationDuration : static_cast<double>(count) / 30;
    // The frame follows from the clock alone, with no counter kept. With 4 pictures over 2
    // seconds, time 5.2 gives phase 0.6 and index 2; the min below keeps a product rounded up to
    // the count inside the list.
    double phase = std::fmod(state.now, duration) / duration;
    image = view.animationImages[std::min(count - 1, static_cast<std::size_t>(phase * count))];
    state.animating = true;
  }
  ui::Rect bounds = view.bounds();
  // A picture asked for by address that is not there (yet, or at all).
  if (!image) {
    // A view with neither a picture nor an address stays blank; the box appears only where an
    // address was given.
    if (!view.imageURL().empty()) canvas.placeholder(bounds);
    return;
  }
  canvas.drawImage(image, bounds, view.contentMode(), false);
}

// Paints what lies under the button's content: the background picture first, then the touch glow,
// then the popup's rules on top of both.
void paintButton(Canvas& canvas, const ui::Button& button, bool inPopup) {
  ui::Rect b = button.bounds();
  if (auto background = button.currentBackgroundImage()) canvas.drawImage(background, b);
  if (button.isHighlighted() && button.showsTouchWhenHighlighted) {
    cairo_t* cr = canvas.cr();
    double r = std::min(b.width(), b.height()) / 2;
    // White at 0.8 in the middle fades to clear at r, so the disc filled below has no visible
    // edge. cairo_set_source takes its own reference, which is why the pattern can be destroyed
    // after the fill.
    cairo_pattern_t* glow = cairo_pattern_create_radial(b.midX(), b.midY(), 0, b.midX(), b.midY(), r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, b.midX(), b.midY(), r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
  }
  if (inPopup) {
    double hair = canvas.hairline();
    canvas.fill({b.x(), b.y(), b.width(), hair}, kSeparator);
    // The left rule divides neighbours in a row, so a button at the popup's left edge goes
    // without. The test uses the frame, the position in the parent, while the drawing is in the
    // button's own bounds.
    if (button.frame().x() > 0) canvas.fill({b.x(), b.y(), hair, b.height()}, kSeparator);
  }
}

void paintSwitch(Canvas& canvas, const ui::Switch& control) {
  // The switch keeps its fixed size whatever the bounds: at their left edge and centred in their
  // height.
  ui::Rect b{control.bounds().origin, ui::Switch::kSize};
  b = b.offsetBy(0, (control.bounds().height() - b.height()) / 2);
  double radius = b.height() / 2;
  if (control.isOn()) {
    canvas.fill(b, control.onTintColor.value_or(ui::Color::rgba(0.298, 0.851, 0.392)), radius);
  } else {
    canvas.fill(b, ui::Color::white(), radius);
    canvas.strokeInside(b, ui::Color::fromWhite(0.9), 1.5, radius);
  }
  // The knob stays 2 points inside the track. On a 50 by 30 track r is 13, and its centre sits 15
  // from the left when off and 35 when on.
  double r = radius - 2;
  double x = control.isOn() ? b.maxX() - 2 - r : b.x() + 2 + r;
  knob(canvas, {x, b.midY()}, r, control.thumbTintColor.value_or(ui::Color::white()));
  // Half-clear white over the finished switch fades track and knob together, so this has to come
  // last.
  if (!control.isEnabled()) canvas.fill(b, ui::Color::fromWhite(1, 0.5), radius);
}

// Draws the two track pieces, then the thumb over the seam between them. For each of the three a
// picture set for the current state takes the place of the tinted shape.
void paintSlider(Canvas& canvas, const ui::Slider& slider) {
  ui::Rect b = slider.bounds();
  ui::Rect track = slider.trackRectForBounds(b);
  ui::Rect thumb = slider.thumbRectForBounds(b, track, slider.value());
  unsigned state = slider.state();
  // The pieces meet under the middle of the thumb. Clamping to the track keeps both widths from
  // going negative when the thumb's middle lies beyond an end.
  double split = std::clamp(thumb.midX(), track.x(), track.maxX());
  ui::Rect low{track.x(), track.y(), split - track.x(), track.height()};
  ui::Rect high{split, track.y(), track.maxX() - split, track.height()};
  if (auto image = slider.minimumTrackImageForState(state))
    canvas.drawImage(image, low);
  else
    bar(canvas, low, slider.minimumTrackTintColor.value_or(slider.tintColor()));
  if (auto image = slider.maximumTrackImageForState(state))
    canvas.drawImage(image, high);
  else
    bar(canvas, high, slider.maximumTrackTintColor.value_or(kTrack));
  if (auto image = slider.thumbImageForState(state))
    canvas.drawImage(image, thumb);
  else
    knob(canvas, thumb.center(), std::min(thumb.width(), thumb.height()) / 2 - 1,
         slider.thumbTintColor.value_or(ui::Color::white()));
}

void paintProgressView(Canvas& canvas, const ui::ProgressView& view) {
  ui::Rect b = view.bounds();
  // A style other than Default gets no track unless a picture or a tint asks for one.
  if (view.trackImage)
    canvas.drawImage(view.trackImage, b);
  else if (view.style() == ui::ProgressView::Style::Default || view.trackTintColor)
    bar(canvas, b, view.trackTintColor.value_or(kTrack));
  // At progress 0.25 a 200 point bar is filled for 50 points. A picture is stretched over that
  // part, not cut to it.
  ui::Rect done{b.x(), b.y(), b.width() * view.progress(), b.height()};
  if (view.progressImage)
    canvas.drawImage(view.progressImage, done);
  else
    bar(canvas, done, view.progressTintColor.value_or(view.tintColor()));
}

void paintPageControl(Canvas& canvas, const ui::PageControl& control) {
  int pages = control.numberOfPages();
  if (pages <= 0 || (pages == 1 && control.hidesForSinglePage)) return;
  ui::Rect b = control.bounds();
  ui::Size size = ui::PageControl::sizeForNumberOfPages(pages);
  // The centre of the first dot, half a dot in from the left of the centred row. The step at the
  // end of the loop has to match the spacing sizeForNumberOfPages counts with, or the row drifts
  // off centre.
  double x = b.midX() - size.width / 2 + ui::PageControl::kDot / 2;
  for (int i = 0; i < pages; ++i) {
    ui::Color color = i == control.currentPage()
                          ? control.currentPageIndicatorTintColor.value_or(ui::Color::white())
                          : control.pageIndicatorTintColor.value_or(ui::Color::fromWhite(1, 0.3));
    canvas.fillCircle({x, b.midY()}, ui::PageControl::kDot / 2, color);
    x += ui::PageControl::kDot + ui::PageControl::kGap;
  }
}

// Draws the spokes around the middle of the view, turning by shifting the brightness from spoke to
// spoke while the geometry stays put.
void paintActivityIndicator(Canvas& canvas, const ui::ActivityIndicatorView& view, PaintState& state) {
  using Style = ui::ActivityIndicatorView::Style;
  ui::Rect b = view.bounds();
  double radius = std::min(b.width(), b.height()) / 2;
  if (radius <= 0) return;
  ui::Color color = view.color.value_or(view.style() == Style::Gray ? ui::Color::gray() : ui::Color::white());
  const int spokes = 12;
  // Twelve steps a second while turning.
  int step = 0;
  if (view.isAnimating()) {
    // The step comes from the clock: at 5.5 seconds, 66 modulo 12 gives step 6. A stopped
    // indicator rests at step 0.
    step = static_cast<int>(std::fmod(state.now * spokes, spokes));
    state.animating = true;
  }
  cairo_t* cr = canvas.cr();
  // The moved origin, round caps and line width must not reach later painters, hence the save and
  // restore around the loop.
  cairo_save(cr);
  cairo_translate(cr, b.midX(), b.midY());
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, radius * 0.2);
  // C++ keeps the sign in a remainder, so the age adds spokes and takes it again: step 2 and spoke
  // 5 give -3, then 9.
  for (int i = 0; i < spokes; ++i) {
    // The spoke at the current step is the brightest; the ones behind it fade.
    int age = ((step - i) % spokes + spokes) % spokes;
    // Spoke 0 points straight up, and since y grows downwards the rest follow clockwise.
    double angle = 2 * M_PI * i / spokes - M_PI / 2;
    double c = std::cos(angle), s = std::sin(angle);
    cairo_move_to(cr, c * radius * 0.5, s * radius * 0.5);
    // The line stops at 0.9 of the radius because its round cap adds another 0.1, half the line
    // width, and so ends at the radius.
    cairo_line_to(cr, c * (radius - radius * 0.1), s * (radius - radius * 0.1));
    // Alpha falls from 1 at age 0 to 0.3125 at age 11, so the oldest spoke stays visible. Each
    // spoke is stroked alone to have its own alpha.
    canvas.setColor(color, 1 - 0.75 * age / spokes);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void paintHUD(Canvas& canvas, const ui::ProgressHUD& hud) {
  if (hud.dimBackground) canvas.fill(hud.bounds(), ui::Color::fromWhite(0, 0.5));
}

// Draws progress inside `b` as a growing arc on a faint ring (annular) or a growing wedge in a
// solid ring; other modes draw nothing here.
void paintHUDProgress(Canvas& canvas, const ui::ProgressHUD& hud, const ui::Rect& b) {
  using Mode = ui::ProgressHUD::Mode;
  if (hud.mode() != Mode::Determinate && hud.mode() != Mode::AnnularDeterminate) return;
  cairo_t* cr = canvas.cr();
  // The 1.5 is half of the thicker line, which keeps the ring's stroke within the box.
  double r = std::min(b.width(), b.height()) / 2 - 1.5;
  if (r <= 0) return;
  // Progress starts at the top and runs clockwise: 0.25 ends at angle 0, the right-hand side.
  double start = -M_PI / 2, end = start + 2 * M_PI * hud.progress();
  ui::Point c = b.center();
  cairo_save(cr);
  cairo_set_line_width(cr, hud.mode() == Mode::AnnularDeterminate ? 3 : 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
  canvas.setColor(ui::Color::white(), hud.mode() == Mode::AnnularDeterminate ? 0.1 : 1);
  cairo_stroke(cr);
  // At zero the arc is skipped, as round caps could leave a dot even on an arc with no length.
  if (hud.progress() > 0) {
    if (hud.mode() == Mode::AnnularDeterminate) {
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_arc(cr, c.x, c.y, r, start, end);
      canvas.setColor(ui::Color::white());
      cairo_stroke(cr);
    } else {
      // Starting at the centre makes cairo_arc add the first straight side of the wedge; closing
      // the path adds the second.
      cairo_move_to(cr, c.x, c.y);
      // The ring is 2 wide and its inner edge lies at r - 1, so a wedge of r - 2 leaves a one
      // point gap.
      cairo_arc(cr, c.x, c.y, r - 2, start, end);
      cairo_close_path(cr);
      canvas.setColor(ui::Color::white());
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace render
