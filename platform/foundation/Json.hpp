#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Result.hpp"

namespace fnd {

// A server dictionary is a Json object everywhere. JSON null stays a value of its own,
// distinct from a missing key.
using Json = nlohmann::ordered_json;

namespace json {

// Strict: the text must be one JSON object or array.
Result<Json> parse(std::string_view text);
// Lenient: also takes a bare top-level value ("12", "\"text\"", "null").
Result<Json> parseLenient(std::string_view text);

std::string dump(const Json& value);

// Typed reads that never throw: a missing key, a null or a value of another type is absent.
std::optional<std::string> string(const Json& object, std::string_view key);
std::optional<long long> integer(const Json& object, std::string_view key);
std::optional<double> number(const Json& object, std::string_view key);
std::optional<bool> boolean(const Json& object, std::string_view key);
const Json* object(const Json& object, std::string_view key);
const Json* array(const Json& object, std::string_view key);
// The key is there, with any value including null.
bool has(const Json& object, std::string_view key);

}  // namespace json
}  // namespace fnd
