/*
 * Keeps a limit for each field in a static table and enforces it from an editing-changed handler.
 * The handler captures no limit but looks it up at each edit.
 */
#include "src/support/view/UITextFieldLimitLength.hpp"

#include <map>
#include <memory>
#include <optional>

#include "platform/ui/Utf8.hpp"

namespace {

// The values kept on fields, by field; an entry goes when its field has gone.
struct Association {
  std::weak_ptr<const ui::View> field;
  long limit = 0;
  int target = 0;
};

std::map<const ui::View*, Association>& associations() {
  static std::map<const ui::View*, Association> table;
  // Swept at each access, so a new field allocated at a dead field's address can't inherit its
  // limit.
  std::erase_if(table, [](const auto& entry) { return entry.second.field.expired(); });
  return table;
}

std::optional<long> limitOf(const ui::TextField& field) {
  auto& table = associations();
  auto it = table.find(&field);
  if (it == table.end()) return std::nullopt;
  return it->second.limit;
}

}  // namespace

void UITextFieldLimitLength::limitTextLength(ui::TextField& field, long limit) {
  auto& table = associations();
  auto it = table.find(&field);
  // Without this, each repeated call would leave one more handler on the field.
  if (it != table.end()) field.removeTarget(it->second.target);
  const int target = field.addTarget(ui::ControlEvent::EditingChanged, [](ui::Control& control) {
    textFieldTextLengthLimit(static_cast<ui::TextField&>(control));
  });
  table[&field] = Association{field.weak_from_this(), limit, target};
}

void UITextFieldLimitLength::textFieldTextLengthLimit(ui::TextField& field) {
  const auto limit = limitOf(field);
  // No entry or a negative limit means unlimited; testing here also keeps a negative from becoming
  // a huge unsigned count.
  if (!limit || *limit < 0) return;
  const auto characters = static_cast<std::size_t>(*limit);
  // Text within the limit is not set again. With limit 3, "abcde" becomes "abc".
  if (ui::utf8::length(field.text()) > characters) field.setText(ui::utf8::prefix(field.text(), characters));
}
