/*
 * Wraps a text field and passes its editing events on to the bar's own blocks. setUp() creates the
 * field, wires it and adds it; until then the text accessors give empty strings and the text
 * setters do nothing. placeField() runs again at each layout, so the field follows the bar's size.
 */
#include "platform/ui/SearchBar.hpp"

#include <algorithm>

namespace ui {

namespace {

// The bar's field: its text keeps clear of the glass drawn at its left.
class SearchBarField : public TextField {
 public:
  using TextField::TextField;
  Rect textRectForBounds(const Rect& bounds) const override {
    Rect area = TextField::textRectForBounds(bounds);
    // Limited to the width there is: an area 10 wide gives up 10 and ends at width 0, not below.
    const double room = std::min(area.width(), SearchBar::kGlassRoom);
    return {area.x() + room, area.y(), area.width() - room, area.height()};
  }
};

}  // namespace

void SearchBar::setUp() {
  View::setUp();
  field_ = make<SearchBarField>();
  field_->borderStyle = TextField::BorderStyle::RoundedRect;
  field_->returnKeyType = ReturnKeyType::Search;
  field_->clearButtonMode = TextField::ClearButtonMode::WhileEditing;
  field_->setFont(Font::system(14));
  // Runs the setter on the current style because that is where the background colour is applied.
  setSearchBarStyle(style_);
  // The bar owns the field and the field owns these blocks, so a strong capture would keep both
  // alive for good.
  std::weak_ptr<SearchBar> weak = std::static_pointer_cast<SearchBar>(shared_from_this());
  field_->didBeginEditing = [weak] {
    if (auto self = weak.lock(); self && self->textDidBeginEditing) self->textDidBeginEditing(*self);
  };
  field_->didEndEditing = [weak] {
    if (auto self = weak.lock(); self && self->textDidEndEditing) self->textDidEndEditing(*self);
  };
  field_->addTarget(ControlEvent::EditingChanged, [weak](Control& field) {
    auto self = weak.lock();
    if (self && self->textDidChange) self->textDidChange(*self, static_cast<TextField&>(field).text());
  });
  // Return is the search key; the field keeps the keyboard unless the owner ends editing.
  field_->shouldReturn = [weak] {
    if (auto self = weak.lock(); self && self->searchButtonClicked) self->searchButtonClicked(*self);
    return false;
  };
  addSubview(field_);
  placeField();
}

void SearchBar::layoutSubviews() {
  View::layoutSubviews();
  placeField();
}

void SearchBar::placeField() {
  if (!field_) return;
  const Rect b = bounds();
  const double height = std::min(kFieldHeight, b.height());
  // A bar of 320 x 44 gives the field x 8, y 8, width 304 and height 28.
  field_->setFrame(
      {kFieldInset, (b.height() - height) / 2, std::max(0.0, b.width() - 2 * kFieldInset), height});
}

const std::string& SearchBar::text() const {
  // The function returns a reference, so the empty result needs a string that outlives the call.
  static const std::string none;
  return field_ ? field_->text() : none;
}

void SearchBar::setText(const std::string& text) {
  if (field_) field_->setText(text);
}

const std::string& SearchBar::placeholder() const {
  static const std::string none;
  return field_ ? field_->placeholder() : none;
}

void SearchBar::setPlaceholder(const std::string& placeholder) {
  if (field_) field_->setPlaceholder(placeholder);
}

void SearchBar::setSearchBarStyle(Style style) {
  style_ = style;
  // The minimal bar has no background of its own: only its field shows.
  setBackgroundColor(style == Style::Minimal ? std::optional<Color>{} : Color::fromWhite(0.79));
  setNeedsDisplay();
}

}  // namespace ui
