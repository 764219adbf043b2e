#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TextField.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// A bar with one search field. The field is a real text field among the bar's subviews, so
// taps, the keyboard, typing and Return reach it as they reach any field; the bar reports
// what happens to it through its blocks, each called only when set. Text set by the program
// reports nothing.
class SearchBar : public View {
 public:
  enum class Style { Default, Prominent, Minimal };
  static constexpr double kHeight = 44;
  static constexpr double kFieldHeight = 28;
  static constexpr double kFieldInset = 8;
  // Room at the field's left for the magnifying glass the bar draws there.
  static constexpr double kGlassRoom = 22;

  explicit SearchBar(const Rect& frame = {}) : View(frame) {}
  void setUp() override;
  void layoutSubviews() override;

  const std::string& text() const;
  void setText(const std::string& text);
  const std::string& placeholder() const;
  void setPlaceholder(const std::string& placeholder);
  Style searchBarStyle() const { return style_; }
  void setSearchBarStyle(Style style);
  const std::shared_ptr<TextField>& textField() const { return field_; }
  bool isEditing() const { return field_ && field_->isEditing(); }

  std::function<void(SearchBar&)> textDidBeginEditing;
  std::function<void(SearchBar&)> textDidEndEditing;
  std::function<void(SearchBar&, const std::string& text)> textDidChange;
  // The keyboard's search key (Return). The bar does not end editing for it.
  std::function<void(SearchBar&)> searchButtonClicked;

 private:
  // The field across the bar, its height centred.
  void placeField();

  std::shared_ptr<TextField> field_;
  Style style_ = Style::Default;
};

}  // namespace ui
