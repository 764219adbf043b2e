#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"

// A text argument as the callers of the HUD front and the error helpers hand it over: often a
// literal, often a value read straight from a reply, which may be missing, the JSON null value,
// text, or (in a malformed reply) some other value.
class TextArg {
 public:
  enum class Kind { Absent, Null, Text, Other };

  TextArg() = default;
  TextArg(std::nullopt_t) {}
  TextArg(const char* text) : kind_(text ? Kind::Text : Kind::Absent), text_(text ? text : "") {}
  TextArg(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  TextArg(const std::optional<std::string>& text)
      : kind_(text ? Kind::Text : Kind::Absent), text_(text.value_or("")) {}
  TextArg(const fnd::Json& value);
  // The value under `key` of a reply object: absent when the key is missing.
  static TextArg member(const fnd::Json& object, const std::string& key);

  Kind kind() const { return kind_; }
  bool isAbsent() const { return kind_ == Kind::Absent; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isText() const { return kind_ == Kind::Text; }
  // Absent, or text of length 0.
  bool isEmpty() const { return kind_ == Kind::Absent || (kind_ == Kind::Text && text_.empty()); }
  // The text; for another value its JSON text; empty when absent or null.
  const std::string& text() const { return text_; }

 private:
  Kind kind_ = Kind::Absent;
  std::string text_;
};
