#pragma once

#include <cstdio>
#include <optional>
#include <string>

// Pieces of the activity records' debug texts.
namespace activity_text {

// A text field as the debug texts show it: "(null)" when absent.
inline std::string shown(const std::optional<std::string>& text) { return text.value_or("(null)"); }

// "<Class: 0x...>", the head of a record's debug text.
inline std::string head(const char* className, const void* self) {
  char address[32];
  std::snprintf(address, sizeof address, "%p", self);
  return std::string("<") + className + ": " + address + ">";
}

}  // namespace activity_text
