#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"

namespace fnd {

// Settings and small state, persisted atomically as one file in the home's
// Library/Preferences. A key never written reads as absent, which is not the same as false.
// Every change is written through at once; synchronize() writes again and reports failure.
class UserDefaults {
 public:
  static UserDefaults& standard();

  bool has(const std::string& key);
  void remove(const std::string& key);

  void setString(const std::string& key, const std::string& value);
  void setBool(const std::string& key, bool value);
  void setInteger(const std::string& key, long long value);
  void setDouble(const std::string& key, double value);
  void setBytes(const std::string& key, const std::string& bytes);
  // A dictionary, an array or any plain value.
  void setObject(const std::string& key, const Json& value);

  std::optional<std::string> string(const std::string& key);
  std::optional<bool> boolean(const std::string& key);
  std::optional<long long> integer(const std::string& key);
  std::optional<double> number(const std::string& key);
  std::optional<std::string> bytes(const std::string& key);
  std::optional<Json> object(const std::string& key);

  // The platform's conveniences: absent reads as false / 0 / "".
  bool boolForKey(const std::string& key) { return boolean(key).value_or(false); }
  long long integerForKey(const std::string& key) { return integer(key).value_or(0); }

  bool synchronize();
  // Reads the file again (a restart of the process, in tests).
  void reload();

 private:
  UserDefaults() = default;
  void bind();
  void store(const std::string& key, Json value);
  const Json* find(const std::string& key);

  std::uint64_t generation_ = UINT64_MAX;
  Json values_ = Json::object();
};

}  // namespace fnd
