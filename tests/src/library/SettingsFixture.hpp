#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.hpp"
#include "tests/src/library/SearchFixture.hpp"

namespace libt {

// The search fixture's stand-in, window and navigation stack, with the settings screens and
// the web page registered and the mobile web site on the stand-in.
class SettingsFixture : public SearchFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Pushes the screen on the stack and waits until it stands on top.
  void show(const ui::ViewControllerRef& screen);
  // Taps the table's row and lets the push or the alert it starts finish.
  void tapRow(const std::shared_ptr<ui::TableView>& table, const ui::IndexPath& path);
};

}  // namespace libt
