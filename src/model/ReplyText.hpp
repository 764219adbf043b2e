#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.hpp"

// The text of a reply value that the client shows or passes on as text: a string as it stands,
// a number as its decimal text ("%@" of the value). Anything else (a missing key, null, a flag,
// an array, an object) is absent.
std::optional<std::string> replyText(const fnd::Json& dictionary, std::string_view key);
std::optional<std::string> replyText(const fnd::Json& value);
