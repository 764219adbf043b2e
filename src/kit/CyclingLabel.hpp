#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

// A label that brings in a new text with a transition: the new text scrolls up into place.
// The transition is recorded on the label's layer under "transition".
class CyclingLabel : public ui::View {
 public:
  static constexpr double kTransitionDuration = 0.75;

  explicit CyclingLabel(const ui::Rect& frame = {}) : ui::View(frame) {}
  void setUp() override;

  const std::string& text() const { return label_->text(); }
  void setText(const std::string& text, bool animated);
  const std::shared_ptr<ui::Label>& label() const { return label_; }

 private:
  std::shared_ptr<ui::Label> label_;
};
