#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.hpp"
#include "platform/foundation/Result.hpp"

namespace fnd::plist {

// Property lists as Json: dictionaries are objects, arrays arrays, strings, booleans, integers
// and reals themselves; a date becomes seconds since 1970 and data its base64 text.
Result<Json> parse(std::string_view bytes);  // XML or binary
Result<Json> readFile(const std::filesystem::path& path);
// A stored property list expected to hold a dictionary or an array. Nothing when the file is
// not there; nothing either when it cannot be read or holds another kind of value, which is
// written to the log, once for each file.
enum class Shape { Dictionary, Array };
std::optional<Json> readStored(const std::filesystem::path& path, Shape shape);
Result<std::string> toXml(const Json& value);
// Writes XML atomically. Only objects and arrays may stand at the top.
Status writeFile(const std::filesystem::path& path, const Json& value);

}  // namespace fnd::plist
