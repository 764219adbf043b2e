/*
 * Builds the address row the first time it is asked for and reads the typed text back from it.
 */
#include "src/account/EmailPasswordTableDataSource.hpp"

#include "src/account/AccountFormFields.hpp"

EmailPasswordTableDataSource::EmailPasswordTableDataSource()
    : TableDataSource(kIdentifier, cellClassOf<TWCell>(), [](const auto&, const auto&) {}) {}

std::shared_ptr<ui::TableViewCell> EmailPasswordTableDataSource::cellForRowAtIndexPath(ui::TableView&,
                                                                                       const ui::IndexPath&) {
  // Table and path are ignored: the one kept cell is the answer each time, so a table reload
  // doesn't lose what was typed.
  if (!cellEmail) {
    cellEmail = AccountFormFields::plainRow(kAccountLabel, kPlaceholder, false);
    cellEmail->field()->keyboardType = ui::KeyboardType::EmailAddress;
  }
  return cellEmail;
}

std::string EmailPasswordTableDataSource::email() const {
  return AccountFormFields::textOf(cellEmail);
}
