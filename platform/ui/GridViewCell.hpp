#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.hpp"

namespace ui {

// One item of a grid view. Content goes into contentView, which fills the cell. Made with
// ui::make (setUp builds the content view); subclasses that override setUp call this one first.
class GridViewCell : public View {
 public:
  explicit GridViewCell(const Rect& frame = {}, const std::string& reuseIdentifier = "")
      : View(frame), reuseIdentifier_(reuseIdentifier) {}
  void setUp() override;

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  virtual void prepareForReuse() {}
  const std::shared_ptr<View>& contentView();

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);

  void layoutSubviews() override;

 private:
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace ui
