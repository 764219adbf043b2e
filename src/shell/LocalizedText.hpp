#pragma once

#include <string>

// The main bundle's localised text for a key; the key itself when no table has it.
class LocalizedText {
 public:
  static std::string string(const std::string& key);
};
