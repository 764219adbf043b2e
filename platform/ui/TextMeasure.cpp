#include "platform/ui/TextMeasure.hpp"

#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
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

PangoFontDescription* describe(const Font& font) {
  PangoFontDescription* desc = pango_font_description_new();
  // Glyphs the face lacks (Chinese in a Latin face) come from the system family.
  std::string families = font.face() == Font::family() ? font.face() : font.face() + "," + Font::family();
  pango_font_description_set_family(desc, families.c_str());
  pango_font_description_set_weight(desc, pangoWeight(font.weight()));
  pango_font_description_set_absolute_size(desc, font.pointSize() * PANGO_SCALE);
  return desc;
}

guint16 channel(double v) {
  return static_cast<guint16>(std::clamp(v, 0.0, 1.0) * 65535 + 0.5);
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

  pango_layout_set_attributes(layout, nullptr);
  PangoFontDescription* desc = describe(font);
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

void prepareAttributedLayout(PangoLayout* layout, const AttributedString& text, double maxWidth, int maxLines,
                             LineBreakMode mode, TextAlignment alignment) {
  prepareTextLayout(layout, text.text(), text.font(), maxWidth, maxLines, mode, alignment);
  // Character indices to byte offsets in the text as laid out (invalid bytes replaced).
  const char* laid = pango_layout_get_text(layout);
  glong characters = g_utf8_strlen(laid, -1);
  auto byteAt = [&](std::size_t index) {
    glong i = std::min<glong>(static_cast<glong>(index), characters);
    return static_cast<guint>(g_utf8_offset_to_pointer(laid, i) - laid);
  };
  PangoAttrList* list = pango_attr_list_new();
  auto add = [&](PangoAttribute* attr, std::size_t start, std::size_t length) {
    attr->start_index = byteAt(start);
    attr->end_index = byteAt(start + length);
    pango_attr_list_insert(list, attr);
  };
  auto addColor = [&](const Color& c, std::size_t start, std::size_t length) {
    add(pango_attr_foreground_new(channel(c.r), channel(c.g), channel(c.b)), start, length);
    add(pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(c.a))), start, length);
  };
  addColor(text.color(), 0, text.length());
  for (const AttributedString::Run& run : text.runs()) {
    if (run.font) {
      PangoFontDescription* desc = describe(*run.font);
      add(pango_attr_font_desc_new(desc), run.start, run.length);
      pango_font_description_free(desc);
    }
    if (run.color) addColor(*run.color, run.start, run.length);
    if (run.underline) {
      PangoUnderline u = PANGO_UNDERLINE_NONE;
      switch (*run.underline) {
        case UnderlineStyle::None:
          break;
        case UnderlineStyle::Single:
        case UnderlineStyle::Thick:  // pango has one weight of line
          u = PANGO_UNDERLINE_SINGLE;
          break;
        case UnderlineStyle::Double:
          u = PANGO_UNDERLINE_DOUBLE;
          break;
      }
      add(pango_attr_underline_new(u), run.start, run.length);
    }
    if (run.strikethrough) add(pango_attr_strikethrough_new(*run.strikethrough), run.start, run.length);
  }
  pango_layout_set_attributes(layout, list);
  pango_attr_list_unref(list);
}

Size layoutSize(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {std::ceil(static_cast<double>(logical.width) / PANGO_SCALE),
          std::ceil(static_cast<double>(logical.height) / PANGO_SCALE)};
}

namespace {

Size limited(Size size, double maxWidth) {
  if (maxWidth > 0) size.width = std::min(size.width, std::ceil(maxWidth));
  return size;
}

}  // namespace

Size measureText(std::string_view text, const Font& font, double maxWidth, int maxLines, LineBreakMode mode) {
  PangoLayout* layout = measuringLayout();
  prepareTextLayout(layout, text, font, maxWidth, maxLines, mode);
  return limited(layoutSize(layout), maxWidth);
}

Size measureAttributedText(const AttributedString& text, double maxWidth, int maxLines, LineBreakMode mode) {
  PangoLayout* layout = measuringLayout();
  prepareAttributedLayout(layout, text, maxWidth, maxLines, mode);
  return limited(layoutSize(layout), maxWidth);
}

}  // namespace ui

// The font configuration that pango loads stays cached for the life of the process, as
// fontconfig intends; the leak checker of sanitizer builds is told so.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";  // the desktop window's session bus connection, kept likewise
}
