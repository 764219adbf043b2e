#pragma once

#include "src/kit/TWCell.hpp"

// A plain white cell of its own layout file.
class UserInfoCell : public TWCell {
 public:
  static constexpr const char* kLayoutName = "UserInfoCell";
  using TWCell::TWCell;
  // What the layout file gives it once loaded: a white background.
  void setUp() override {
    TWCell::setUp();
    setBackgroundColor(ui::Color::white());
  }
};
