#pragma once

#include <optional>
#include <string>

// A page that a category screen lays over its pages as a filtered list: given new parameters
// it loads again, and it can take itself away.
class UIReloadViewController {
 public:
  virtual ~UIReloadViewController() = default;
  virtual void reloadData() = 0;
  virtual void clearScreenParameter() {}
  virtual std::optional<std::string> screenDescriptionText() const { return std::nullopt; }
  virtual void setScreenDescriptionText(const std::optional<std::string>& /*text*/) {}
};
