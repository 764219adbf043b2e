#pragma once

#include <memory>

#include "src/kit/ZEVO_ViewController_Model.hpp"

// A view that takes its content from a model and answers a model of what it shows.
class ZEVO_Base_View_Interface {
 public:
  virtual ~ZEVO_Base_View_Interface() = default;
  // An adopter that does not take a model this way ignores it.
  virtual void setModel(const std::shared_ptr<ZEVO_ViewController_Model>& /*model*/) {}
  virtual std::shared_ptr<ZEVO_ViewController_Model> getModel() const = 0;
};
