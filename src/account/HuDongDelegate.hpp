#pragma once

#include <memory>

class HuDongModel;

// Told when the button of a record's row is pressed.
class HuDongDelegate {
 public:
  virtual ~HuDongDelegate() = default;
  virtual bool respondsToHudongModel() const { return false; }
  virtual void hudongModel(const std::shared_ptr<HuDongModel>& /*model*/) {}
};
