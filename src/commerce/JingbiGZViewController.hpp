#pragma once

#include "platform/ui/ViewController.hpp"

// "晶币使用规则": the page of the currency's usage rules, so far with no text of its own.
class JingbiGZViewController : public ui::ViewController {
 public:
  static constexpr const char* kTitle = "晶币使用规则";

  void viewDidLoad() override;
};
