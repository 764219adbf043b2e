/*
 * Keeps one process-wide list of typed items and counts each replacement of it; text is stored as
 * a single item.
 */
#include "platform/ui/Pasteboard.hpp"

namespace ui {

Pasteboard& Pasteboard::general() {
  static Pasteboard board;
  return board;
}

std::optional<std::string> Pasteboard::string() const {
  // The first item with a text representation wins; items without one are passed over.
  for (const auto& item : items_)
    if (auto text = fnd::json::string(item, kTextType)) return text;
  return std::nullopt;
}

void Pasteboard::setString(const std::string& text) {
  setItems({fnd::Json{{kTextType, text}}});
}

void Pasteboard::setItems(std::vector<fnd::Json> items) {
  items_ = std::move(items);
  ++changeCount_;
}

void Pasteboard::reset() {
  items_.clear();
  changeCount_ = 0;
}

}  // namespace ui
