#pragma once

#include <string_view>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/Geometry.hpp"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace ui {

enum class TextAlignment { Left, Center, Right, Justified, Natural };
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

// The size that `text` takes in `font`: lines broken at `maxWidth` (0: no limit), at most
// `maxLines` lines (0: no limit), each dimension rounded up to a whole point. Every size the
// layer measures comes from here; the renderer sets its text with the two calls below, so
// what it draws is what was measured.
Size measureText(std::string_view text, const Font& font, double maxWidth = 0, int maxLines = 0,
                 LineBreakMode mode = LineBreakMode::WordWrap);

// The same for text with runs of style.
Size measureAttributedText(const AttributedString& text, double maxWidth = 0, int maxLines = 0,
                           LineBreakMode mode = LineBreakMode::WordWrap);

// 72 units per inch (one point is one unit) and unhinted metrics, so sizes do not depend
// on the output's scale.
void prepareTextContext(PangoContext* context);
// Text (invalid UTF-8 replaced), font, width, line limit, line breaking and alignment.
void prepareTextLayout(PangoLayout* layout, std::string_view text, const Font& font, double maxWidth,
                       int maxLines, LineBreakMode mode, TextAlignment alignment = TextAlignment::Left);
// The same with the runs' fonts, colours, underlines and strike-throughs.
void prepareAttributedLayout(PangoLayout* layout, const AttributedString& text, double maxWidth, int maxLines,
                             LineBreakMode mode, TextAlignment alignment = TextAlignment::Left);
// The laid-out size, each dimension rounded up to a whole point.
Size layoutSize(PangoLayout* layout);

}  // namespace ui
