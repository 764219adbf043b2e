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

  // Sets the record up from a node of an immutable reply. The record, and the records it builds
  // from the node's members, keep the reply alive and point into it instead of copying.
  static void setupSharing(BPBaseDataModel& record, std::shared_ptr<const fnd::Json> reply,
                           const fnd::Json& node);

  // Keeps the argument when it is a dictionary with at least one entry; otherwise the previous
  // one stays. Subclasses run this first and then read their keys.
  void setupWithDictionary(const fnd::Json& dictionary) override;

  // The dictionary kept by the last usable setup; null when there was none.
  const fnd::Json& dictionaryValue() const;
  // The kept dictionary as text; none when nothing was kept.
  std::optional<std::string> description() const;

 protected:
  // This record as a shared pointer of its own class; empty when it is not owned by one.
  template <class T>
  std::shared_ptr<T> self() {
    return std::static_pointer_cast<T>(weak_from_this().lock());
  }

  // Sets up a record built from a member of this record's dictionary (a node reached from
  // dictionaryValue()), sharing the tree this record holds.
  void setupMember(BPBaseDataModel& member, const fnd::Json& node) const;

 private:
  // The tree that holds the kept dictionary, and the dictionary within it: a whole reply shared
  // by its records, or a copy of a dictionary handed over without one.
  std::shared_ptr<const fnd::Json> tree_;
  const fnd::Json* dictValue_ = nullptr;
};
