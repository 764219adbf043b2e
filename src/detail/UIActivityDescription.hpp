#pragma once

#include <string>

#include "platform/ui/Activity.hpp"

// A text among share items that the activities tell apart from the message text.
class UIActivityDescription : public ui::ActivityItemObject {
 public:
  explicit UIActivityDescription(std::string text) : desc_(std::move(text)) {}
  const std::string& desc() const { return desc_; }

 private:
  std::string desc_;
};
