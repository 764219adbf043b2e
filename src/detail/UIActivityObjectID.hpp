#pragma once

#include <string>

#include "platform/ui/Activity.hpp"

// A text among share items that the activities tell apart from the message text.
class UIActivityObjectID : public ui::ActivityItemObject {
 public:
  explicit UIActivityObjectID(std::string text) : objectID_(std::move(text)) {}
  const std::string& objectID() const { return objectID_; }

 private:
  std::string objectID_;
};
