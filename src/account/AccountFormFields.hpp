#pragma once

#include <memory>
#include <string>

#include "platform/ui/TextField.hpp"
#include "src/account/RegisterTableCell_WithNot_Identify.hpp"
#include "src/account/RegisterTableCell_With_Identify.hpp"

// How the account forms' sources make and read their rows.
namespace AccountFormFields {

// A plain row with its label and placeholder and no selection look; the registration forms'
// fields show their clear button always.
std::shared_ptr<RegisterTableCell_WithNot_Identify> plainRow(const std::string& label,
                                                             const std::string& placeholder,
                                                             bool clearButton = true);
std::shared_ptr<RegisterTableCell_With_Identify> codeRow();

// Passwords are 6 to 10 characters of any kind.
bool validPasswordLength(const std::string& password);

// The text of a row's field; "" while the row has not been made.
template <typename Row>
std::string textOf(const std::shared_ptr<Row>& row) {
  return row ? row->field()->text() : std::string();
}

// Makes the source the field's delegate: Return and the beginning of an edit reach it.
template <typename Source>
void becomeDelegate(const std::shared_ptr<Source>& source, ui::TextField& field) {
  std::weak_ptr<Source> weak = source;
  field.shouldReturn = [weak, &field] {
    auto self = weak.lock();
    return self ? self->textFieldShouldReturn(field) : true;
  };
  field.didBeginEditing = [weak, &field] {
    if (auto self = weak.lock()) self->textFieldDidBeginEditing(field);
  };
}

}  // namespace AccountFormFields
