#pragma once

#include <memory>

#include "platform/ui/CollectionReusableView.hpp"

namespace ui {

// One item of a collection view. Content goes into contentView, which fills the cell; the
// selected background shows while the cell is selected or highlighted. Made with ui::make
// (setUp builds the content view); subclasses that override setUp call this one first.
class CollectionViewCell : public CollectionReusableView {
 public:
  explicit CollectionViewCell(const Rect& frame = {}) : CollectionReusableView(frame) {}
  void setUp() override;

  const std::shared_ptr<View>& contentView();
  const ViewRef& backgroundView() const { return backgroundView_; }
  void setBackgroundView(ViewRef view);
  const ViewRef& selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(ViewRef view);

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);

  void layoutSubviews() override;

 private:
  void refresh();

  std::shared_ptr<View> contentView_;
  ViewRef backgroundView_, selectedBackgroundView_;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace ui
