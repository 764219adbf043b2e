/*
 * Describes a font by name, size, weight and family, looking families up in a list read from Pango
 * once per run. A named font has the style cut off its name, the rest is matched without regard to
 * spaces or case, and the system family stays when nothing matches. The weight is read from the
 * name alone, whether or not the family was found.
 */
#include "platform/ui/Font.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/ui/TextMeasure.hpp"

namespace ui {
namespace {

std::string squeezed(const std::string& name) {
  std::string out;
  for (char c : name)
    if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The families installed, by their squeezed names; read once (main thread).
const std::map<std::string, std::string>& installedFamilies() {
  static const std::map<std::string, std::string> families = [] {
    std::map<std::string, std::string> found;
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoFontFamily** list = nullptr;
    int n = 0;
    pango_font_map_list_families(map, &list, &n);
    for (int i = 0; i < n; ++i) {
      std::string name = pango_font_family_get_name(list[i]);
      found.emplace(squeezed(name), name);
    }
    // The array is the caller's to free, while the families in it belong to the map; their names
    // were copied before the map is released.
    g_free(list);
    g_object_unref(map);
    return found;
  }();
  return families;
}

}  // namespace

bool Font::hasFamily(const std::string& name) {
  return installedFamilies().contains(squeezed(name));
}

Font Font::system(double size) {
  Font f;
  f.size_ = size;
  return f;
}

Font Font::boldSystem(double size) {
  Font f;
  f.name_ = ".SystemFont-Bold";
  f.size_ = size;
  f.weight_ = Weight::Bold;
  return f;
}

Font Font::named(const std::string& name, double size) {
  Font f;
  f.name_ = name;
  f.size_ = size;
  f.system_ = false;
  // "DejaVuSans-Bold" gives "DejaVuSans", which meets an installed "DejaVu Sans" as "dejavusans";
  // a name without a '-' is taken whole.
  std::string family = name.substr(0, name.find('-'));
  auto it = installedFamilies().find(squeezed(family));
  if (it != installedFamilies().end()) f.face_ = it->second;
  // Case counts here: "Semibold" does not contain "Bold" and gets Medium, whereas "SemiBold" gets
  // Bold.
  if (name.find("Bold") != std::string::npos || name.find("Heavy") != std::string::npos)
    f.weight_ = Weight::Bold;
  else if (name.find("Medium") != std::string::npos || name.find("Semibold") != std::string::npos)
    f.weight_ = Weight::Medium;
  return f;
}

Font Font::withSize(double size) const {
  Font f = *this;
  f.size_ = size;
  return f;
}

const char* Font::family() {
  return "Noto Sans CJK SC";
}

double Font::lineHeight() const {
  return measureText("", *this).height;
}

}  // namespace ui
