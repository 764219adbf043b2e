/*
 * Declares a data model with a single field of its own, an optional name that stays absent until
 * setup or the setter provides one.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/model/BPBaseDataModel.hpp"

// The label of a section.
class MediaLabelItem : public BPBaseDataModel {
 public:
  static std::shared_ptr<MediaLabelItem> initWithDictionary(const fnd::Json& dictionary);
  void setupWithDictionary(const fnd::Json& dictionary) override;

  const std::optional<std::string>& name() const { return name_; }
  void setName(std::optional<std::string> name) { name_ = std::move(name); }

 private:
  std::optional<std::string> name_;
};
