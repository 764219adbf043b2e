#pragma once

#include <string>

#include "platform/ui/View.hpp"

namespace ui {

// A view that a collection view reuses: its cells, and its section headers and footers. The
// collection view gives it the identifier it was registered under.
class CollectionReusableView : public View {
 public:
  explicit CollectionReusableView(const Rect& frame = {}) : View(frame) {}
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  // Before the collection view hands the view out again.
  virtual void prepareForReuse() {}

 private:
  friend class CollectionView;
  std::string reuseIdentifier_;
};

}  // namespace ui
