#pragma once

#include <string>

#include "platform/foundation/Json.hpp"

namespace standin {

// The service's reply envelope: `code` 0 and an empty `msg` on success, plus the members of
// `fields` (an object).
inline fnd::Json okReply(fnd::Json fields = fnd::Json::object()) {
  fnd::Json reply = {{"code", 0}, {"msg", ""}};
  for (auto& [key, value] : fields.items()) reply[key] = value;
  return reply;
}

inline fnd::Json errorReply(int code, const std::string& msg) {
  return {{"code", code}, {"msg", msg}};
}

}  // namespace standin
