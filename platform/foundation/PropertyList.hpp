#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/foundation/Json.hpp"
#include "platform/foundation/Result.hpp"

namespace fnd::plist {

// Property lists as Json: dictionaries are objects, arrays arrays, strings, booleans, integers
// and reals themselves; a date becomes seconds since 1970 and data its base64 text.
Result<Json> parse(std::string_view bytes);  // XML or binary
Result<Json> readFile(const std::filesystem::path& path);
Result<std::string> toXml(const Json& value);
// Writes XML atomically. Only objects and arrays may stand at the top.
Status writeFile(const std::filesystem::path& path, const Json& value);

}  // namespace fnd::plist
