#pragma once

#include <string>

namespace ui {

// A font as data: a name and a point size. The system font is the CJK family this machine
// carries. A named font is set in its own family when the machine has it (the name without
// spaces, its style after a '-': "DejaVuSans-Bold"), else in the system family at the same
// size; the weight follows the name. Chinese text falls back to the system family.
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

  // The system family.
  static const char* family();
  // The family this font is set in.
  const std::string& face() const { return face_; }
  // Whether the machine has a family by this name (spaces and case do not count).
  static bool hasFamily(const std::string& name);
  // The height of one line of this font, as text layout measures it.
  double lineHeight() const;

  bool operator==(const Font&) const = default;

 private:
  std::string name_ = ".SystemFont";
  std::string face_ = family();
  double size_ = 17;
  Weight weight_ = Weight::Regular;
  bool system_ = true;
};

}  // namespace ui
