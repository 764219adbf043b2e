#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Result.hpp"

namespace fnd {

// Generic secret items by key, kept apart from the user defaults in a file readable by the
// owner only (0600) inside a private folder (0700) of the home's Library.
class Keychain {
 public:
  static Status save(const std::string& key, const std::string& data);  // adds or replaces
  static std::optional<std::string> load(const std::string& key);
  static Status remove(const std::string& key);  // removing a missing item is not an error
};

}  // namespace fnd
