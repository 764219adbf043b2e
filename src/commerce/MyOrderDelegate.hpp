#pragma once

#include "src/kit/TableDelegate.hpp"

// The subscriptions' list delegate: rows of 80 pt that open nothing.
class MyOrderDelegate : public TableDelegate {
 public:
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 80; }
  void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {}
};
