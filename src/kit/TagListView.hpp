#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/View.hpp"

// Told which tag the user tapped.
class TagListViewDelegate {
 public:
  virtual ~TagListViewDelegate() = default;
  virtual void selectedTag(const std::string& tag) = 0;
};

// A set of words shown as tappable labels inside a container view; subclasses lay the
// labels out in display().
class TagListView : public ui::View {
 public:
  explicit TagListView(const ui::Rect& frame = {}) : ui::View(frame) {}

  const std::shared_ptr<ui::ScrollView>& view() const { return view_; }
  void setView(std::shared_ptr<ui::ScrollView> container) { view_ = std::move(container); }
  const std::vector<std::string>& textArray() const { return textArray_; }
  virtual void setTags(const std::vector<std::string>& tags);
  const std::optional<ui::Color>& labelBackgroundColor() const { return labelBackgroundColor_; }
  virtual void setLabelBackgroundColor(std::optional<ui::Color> color);
  ui::Size fittedSize() const { return fittedSize_; }
  std::weak_ptr<TagListViewDelegate> tagDelegate;

  virtual void display() {}
  // The tap on a tag label: reports its text to the delegate.
  void touchedTag(const ui::Label& label);

 protected:
  std::vector<std::string> textArray_;
  std::optional<ui::Color> labelBackgroundColor_;
  ui::Size fittedSize_;

 private:
  std::shared_ptr<ui::ScrollView> view_;
};
