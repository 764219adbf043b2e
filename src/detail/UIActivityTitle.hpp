#pragma once

#include <string>

#include "platform/ui/Activity.hpp"

// A text among share items that the activities tell apart from the message text.
class UIActivityTitle : public ui::ActivityItemObject {
 public:
  explicit UIActivityTitle(std::string text) : title_(std::move(text)) {}
  const std::string& title() const { return title_; }

 private:
  std::string title_;
};
