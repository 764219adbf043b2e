/*
 * Builds the account forms' rows with the selection look switched off and checks a password's
 * length.
 */
#include "src/account/AccountFormFields.hpp"

#include "platform/ui/Utf8.hpp"

namespace AccountFormFields {

std::shared_ptr<RegisterTableCell_WithNot_Identify> plainRow(const std::string& label,
                                                             const std::string& placeholder,
                                                             bool clearButton) {
  auto row = ui::make<RegisterTableCell_WithNot_Identify>();
  row->label()->setText(label);
  row->field()->setPlaceholder(placeholder);
  // Without the flag the field keeps its own default mode.
  if (clearButton) row->field()->clearButtonMode = ui::TextField::ClearButtonMode::Always;
  row->selectionStyle = ui::TableViewCellSelectionStyle::None;
  return row;
}

bool validPasswordLength(const std::string& password) {
  // Counts characters, not bytes: three Chinese characters take 9 bytes, which size() would let
  // pass, but count as 3 and are refused.
  const std::size_t length = ui::utf8::length(password);
  return length >= 6 && length <= 10;
}

std::shared_ptr<RegisterTableCell_With_Identify> codeRow() {
  auto row = ui::make<RegisterTableCell_With_Identify>();
  row->selectionStyle = ui::TableViewCellSelectionStyle::None;
  return row;
}

}  // namespace AccountFormFields
