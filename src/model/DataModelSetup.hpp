#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/model/RecordValue.hpp"

// What every content record answers. Each member is optional: a record that has no click or
// title answers the defaults (0, none) and ignores the setters.
class DataModelSetup {
 public:
  virtual ~DataModelSetup() = default;

  virtual void setupWithDictionary(const fnd::Json& /*dictionary*/) {}

  virtual long clickType() const { return 0; }
  virtual void setClickType(long /*clickType*/) {}
  virtual std::optional<std::string> clickParam() const { return std::nullopt; }
  virtual void setClickParam(std::optional<std::string> /*clickParam*/) {}
  virtual std::optional<std::string> title() const { return std::nullopt; }
  virtual void setTitle(std::optional<std::string> /*title*/) {}
};

// Builds one record of class T for every element of `array` that is a dictionary with at least
// one entry, in order; other elements are skipped. None unless `array` is an array with at least
// one element and T is a content record.
template <class T>
std::optional<std::vector<std::shared_ptr<T>>> arrayWithArray(const fnd::Json& array) {
  if constexpr (!std::is_base_of_v<DataModelSetup, T>) {
    return std::nullopt;
  } else {
    if (!record::isArray(array)) return std::nullopt;
    std::vector<std::shared_ptr<T>> records;
    for (const auto& element : array) {
      if (!record::isDictionary(element)) continue;
      auto made = std::make_shared<T>();
      made->setupWithDictionary(element);
      records.push_back(std::move(made));
    }
    return records;
  }
}
