#pragma once

#include "src/kit/TagListView.hpp"

// Tags as rounded labels 100 x 20 in rows of four (at 320 points) inside a scroll view.
class TagsView : public TagListView {
 public:
  static constexpr double kLabelWidth = 100, kLabelHeight = 20;
  static constexpr double kStepX = 100, kRowStep = 40, kRowEnd = 300;

  explicit TagsView(const ui::Rect& frame = {}) : TagListView(frame) {}
  void setUp() override;

  void setTags(const std::vector<std::string>& tags) override;
  void setLabelBackgroundColor(std::optional<ui::Color> color) override;
  void display() override;
};
