/*
 * Keeps a section's index, path and raw JSON without checking them. The getters return references
 * into the record, so copy a value that must outlive it or the next set.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/model/DataModelSetup.hpp"

// A section of the older content index, filled through its setters.
class BaseDataSectionInfo : public DataModelSetup {
 public:
  using Text = std::optional<std::string>;

  const Text& index() const { return index_; }
  void setIndex(Text v) { index_ = std::move(v); }
  const Text& path() const { return path_; }
  void setPath(Text v) { path_ = std::move(v); }
  const fnd::Json& data() const { return data_; }
  void setData(fnd::Json v) { data_ = std::move(v); }

 private:
  Text index_;
  Text path_;
  fnd::Json data_;
};
