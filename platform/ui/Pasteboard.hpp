#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"

namespace ui {

// The general pasteboard, shared with other programs. Each item is an object of
// representations by type ("public.utf8-plain-text" for text).
class Pasteboard {
 public:
  static constexpr const char* kTextType = "public.utf8-plain-text";
  static Pasteboard& general();

  std::optional<std::string> string() const;
  void setString(const std::string& text);
  const std::vector<fnd::Json>& items() const { return items_; }
  void setItems(std::vector<fnd::Json> items);
  // Counts the changes, so a reader can tell the content was replaced.
  long changeCount() const { return changeCount_; }

  void reset();

 private:
  std::vector<fnd::Json> items_;
  long changeCount_ = 0;
};

}  // namespace ui
