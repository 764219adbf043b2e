#include "platform/ui/Font.hpp"

#include "platform/ui/TextMeasure.hpp"

namespace ui {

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
