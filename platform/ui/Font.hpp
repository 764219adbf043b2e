#pragma once

#include <string>

namespace ui {

// A font as data: a name and a point size. The system font and every named font are drawn
// and measured with the one CJK family this machine carries; the weight follows the name.
class Font {
 public:
  enum class Weight { Regular, Medium, Bold };

  Font() = default;
  static Font system(double size);
  static Font boldSystem(double size);
  // A font by its name ("Helvetica-Bold", "STHeitiSC-Medium", ...).
  static Font named(const std::string& name, double size);

  const std::string& name() const { return name_; }
  double pointSize() const { return size_; }
  Weight weight() const { return weight_; }
  bool isSystem() const { return system_; }
  Font withSize(double size) const;

  // The family that text is set in.
  static const char* family();
  // The height of one line of this font, as text layout measures it.
  double lineHeight() const;

  bool operator==(const Font&) const = default;

 private:
  std::string name_ = ".SystemFont";
  double size_ = 17;
  Weight weight_ = Weight::Regular;
  bool system_ = true;
};

}  // namespace ui
