#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/model/DataModelSetup.hpp"

// An area of the older content index: its code, its name and its sections.
class BaseDataInfo : public DataModelSetup {
 public:
  using Text = std::optional<std::string>;

  // Reads the code and the name. A non-empty "data" array only starts an empty section list:
  // the sections are added by the loader that knows their kind.
  void setupWithDictionary(const fnd::Json& dictionary) override;

  const Text& areaCode() const { return areaCode_; }
  void setAreaCode(Text v) { areaCode_ = std::move(v); }
  const Text& areaName() const { return areaName_; }
  void setAreaName(Text v) { areaName_ = std::move(v); }
  const fnd::Json& data() const { return data_; }
  void setData(fnd::Json v) { data_ = std::move(v); }

 private:
  Text areaCode_;
  Text areaName_;
  fnd::Json data_;
};
