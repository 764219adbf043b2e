#pragma once

#include "platform/ui/ViewController.hpp"

// A screen template with an orange view.
class TWViewController : public ui::ViewController {
 public:
  void viewDidLoad() override;
};
