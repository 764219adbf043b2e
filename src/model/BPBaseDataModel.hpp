#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/model/DataModelSetup.hpp"

// Base of the content records: built from a server dictionary, it keeps the last usable one.
// Records live in shared pointers; the back pointers inside a record tree are weak.
class BPBaseDataModel : public DataModelSetup, public std::enable_shared_from_this<BPBaseDataModel> {
 public:
  BPBaseDataModel() = default;
  BPBaseDataModel(const BPBaseDataModel&) = delete;
  BPBaseDataModel& operator=(const BPBaseDataModel&) = delete;

  static std::shared_ptr<BPBaseDataModel> initWithDictionary(const fnd::Json& dictionary);

  // Keeps the argument when it is a dictionary with at least one entry; otherwise the previous
  // one stays. Subclasses run this first and then read their keys.
  void setupWithDictionary(const fnd::Json& dictionary) override;

  // The dictionary kept by the last usable setup; null when there was none.
  const fnd::Json& dictionaryValue() const { return dictValue_; }
  // The kept dictionary as text; none when nothing was kept.
  std::optional<std::string> description() const;

 protected:
  // This record as a shared pointer of its own class; empty when it is not owned by one.
  template <class T>
  std::shared_ptr<T> self() {
    return std::static_pointer_cast<T>(weak_from_this().lock());
  }

 private:
  fnd::Json dictValue_;
};
