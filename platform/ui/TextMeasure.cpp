#include "platform/ui/TextMeasure.hpp"

#include <glib.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <string>

namespace ui {
namespace {

// The measuring context lives for the process and is used on the main thread only.
PangoLayout* measuringLayout() {
  static PangoLayout* layout = [] {
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    prepareTextContext(context);
    PangoLayout* made = pango_layout_new(context);
    g_object_unref(context);
    g_object_unref(map);
    return made;
  }();
  return layout;
}

PangoWeight pangoWeight(Font::Weight w) {
  switch (w) {
    case Font::Weight::Bold:
      return PANGO_WEIGHT_BOLD;
    case Font::Weight::Medium:
      return PANGO_WEIGHT_MEDIUM;
    case Font::Weight::Regular:
      break;
  }
  return PANGO_WEIGHT_NORMAL;
}

}  // namespace

void prepareTextContext(PangoContext* context) {
  pango_cairo_context_set_resolution(context, 72.0);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

void prepareTextLayout(PangoLayout* layout, std::string_view text, const Font& font, double maxWidth,
                       int maxLines, LineBreakMode mode, TextAlignment alignment) {
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  pango_layout_set_text(layout, valid, -1);
  g_free(valid);

  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, Font::family());
  pango_font_description_set_weight(desc, pangoWeight(font.weight()));
  pango_font_description_set_absolute_size(desc, font.pointSize() * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);

  pango_layout_set_width(layout, maxWidth > 0 ? static_cast<int>(maxWidth * PANGO_SCALE) : -1);
  pango_layout_set_wrap(layout, mode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
  PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
  // Without a line limit the text wraps in full. With one, the last line is cut as the mode
  // says; pango needs an ellipsis mode to apply a line limit at all, so a clipping or
  // wrapping mode measures as a cut at the end.
  if (maxWidth > 0 && maxLines > 0) {
    switch (mode) {
      case LineBreakMode::TruncateHead:
        ellipsize = PANGO_ELLIPSIZE_START;
        break;
      case LineBreakMode::TruncateMiddle:
        ellipsize = PANGO_ELLIPSIZE_MIDDLE;
        break;
      default:
        ellipsize = PANGO_ELLIPSIZE_END;
        break;
    }
  }
  pango_layout_set_ellipsize(layout, ellipsize);
  pango_layout_set_height(layout, maxLines > 0 ? -maxLines : -1);

  PangoAlignment align = PANGO_ALIGN_LEFT;
  if (alignment == TextAlignment::Center) align = PANGO_ALIGN_CENTER;
  if (alignment == TextAlignment::Right) align = PANGO_ALIGN_RIGHT;
  pango_layout_set_alignment(layout, align);
  pango_layout_set_justify(layout, alignment == TextAlignment::Justified);
}

Size measureText(std::string_view text, const Font& font, double maxWidth, int maxLines, LineBreakMode mode) {
  PangoLayout* layout = measuringLayout();
  prepareTextLayout(layout, text, font, maxWidth, maxLines, mode);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  double width = std::ceil(static_cast<double>(logical.width) / PANGO_SCALE);
  double height = std::ceil(static_cast<double>(logical.height) / PANGO_SCALE);
  if (maxWidth > 0) width = std::min(width, std::ceil(maxWidth));
  return {width, height};
}

}  // namespace ui

// The font configuration that pango loads stays cached for the life of the process, as
// fontconfig intends; the leak checker of sanitizer builds is told so.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";  // the desktop window's session bus connection, kept likewise
}
