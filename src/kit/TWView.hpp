#pragma once

#include <any>

#include "platform/ui/View.hpp"

// Base of the client's composite views: an owner hands a view its record through setData, and
// subclasses lay themselves out from it.
class TWView : public ui::View {
 public:
  using ui::View::View;
  virtual void setData(const std::any& /*data*/) {}
};
