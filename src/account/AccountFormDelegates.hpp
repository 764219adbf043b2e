#pragma once

#include "platform/ui/TableView.hpp"
#include "src/kit/TableDelegate.hpp"

// The lists of the registration and recovery pages: 44-point rows, 10 points above the first
// section and 2 above the others, and a touched row shows no selection.
class AccountFormDelegate : public TableDelegate {
 public:
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 44; }
  double heightForHeaderInSection(ui::TableView&, int section) override { return section == 0 ? 10 : 2; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override {
    table.deselectRowAtIndexPath(path, true);
  }
};

class PhoneRegisterTableDelegate final : public AccountFormDelegate {};
class EmailRegisterTableDelegate final : public AccountFormDelegate {};
class FindPasswordTableDelegate final : public AccountFormDelegate {};
class EmailPasswordTableDelegate final : public AccountFormDelegate {};
