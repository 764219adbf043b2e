/*
 * Turns a reply value into text according to its JSON kind; the keyed form looks the value up
 * first, so a missing key arrives as null and ends up absent.
 */
#include "src/model/ReplyText.hpp"

#include <charconv>

#include "src/model/RecordValue.hpp"

std::optional<std::string> replyText(const fnd::Json& value) {
  switch (value.type()) {
    case fnd::Json::value_t::string:
      return value.get<std::string>();
    case fnd::Json::value_t::number_integer:
      return std::to_string(value.get<long long>());
    // Kept apart from the signed case so that values above the range of long long keep their
    // digits.
    case fnd::Json::value_t::number_unsigned:
      return std::to_string(value.get<unsigned long long>());
    case fnd::Json::value_t::number_float: {
      char buffer[32];
      // Without a precision this writes the shortest text that reads back as the same number: 0.1
      // gives "0.1" and 12.0 gives "12".
      auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
      if (error != std::errc()) return std::nullopt;
      return std::string(buffer, end);
    }
    default:
      return std::nullopt;
  }
}

std::optional<std::string> replyText(const fnd::Json& dictionary, std::string_view key) {
  return replyText(record::at(dictionary, key));
}
