#pragma once

#include <functional>

#include "src/kit/TableDelegate.hpp"

// The personal information list's rows: 44 points each; the nickname row and the password
// section call their blocks, the account row nothing.
class UserInfoTableDelegate : public TableDelegate {
 public:
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 44; }
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  std::function<void()> modifyNickBlock;
  std::function<void()> modifyPasswordBlock;
};
