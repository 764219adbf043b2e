#pragma once

#include "platform/ui/IndexPath.hpp"
#include "platform/ui/ScrollViewDelegate.hpp"

namespace ui {

class GridView;

// A tapped item, and the scroll view's calls.
class GridViewDelegate : public virtual ScrollViewDelegate {
 public:
  virtual void didSelectItemAtIndexPath(GridView&, const IndexPath&) {}
};

}  // namespace ui
