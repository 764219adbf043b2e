#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/Window.hpp"

// Finding views and acting on them as a user would: taps, drags and typing go through the
// window's touch delivery, so hit testing, gesture recognizers and controls all take part.
namespace zt {

// What a view shows as text: a label's text, a button's current title, a text field's or
// text view's text; empty for other views.
std::string textOf(const ui::View& view);
// On screen: in a window, and neither it nor an ancestor hidden or transparent.
bool isShown(const ui::View& view);

// Depth first, in subview order, the root included; only views on screen.
std::vector<ui::ViewRef> findAll(const ui::ViewRef& root, const std::function<bool(const ui::View&)>& match);
ui::ViewRef findText(const ui::ViewRef& root, const std::string& text);
ui::ViewRef findTag(const ui::ViewRef& root, int tag);
std::shared_ptr<ui::Button> findButton(const ui::ViewRef& root, const std::string& title);
template <typename T>
std::vector<std::shared_ptr<T>> findAllOf(const ui::ViewRef& root) {
  std::vector<std::shared_ptr<T>> out;
  for (auto& v : findAll(root, [](const ui::View& v) { return dynamic_cast<const T*>(&v) != nullptr; }))
    out.push_back(std::dynamic_pointer_cast<T>(v));
  return out;
}
template <typename T>
std::shared_ptr<T> find(const ui::ViewRef& root) {
  auto all = findAllOf<T>(root);
  return all.empty() ? nullptr : all.front();
}

// Taps the middle of the view (after a layout pass). False when the touch there would not
// reach the view: off screen, covered, or not taking touches.
bool tap(const ui::ViewRef& view);
// Taps a point of the window.
void tapAt(ui::Window& window, ui::Point point, int tapCount = 1);
// Drags a finger from `from` to `to` (in the view's coordinates) in `steps` moves over
// `seconds` of the clock (the manual clock is advanced).
void drag(const ui::ViewRef& view, ui::Point from, ui::Point to, int steps = 5, double seconds = 0.1);
// Holds a finger on the middle of the view for `seconds`.
void longPress(const ui::ViewRef& view, double seconds);
// Makes the text input first responder and types `text` one character at a time; answers
// how many characters were taken.
int type(const ui::ViewRef& input, const std::string& text);
// The same with the whole text at once, as a paste.
bool paste(const ui::ViewRef& input, const std::string& text);

// The alert on screen and a tap on its button with that title.
std::shared_ptr<ui::AlertView> visibleAlert();
bool tapAlertButton(const std::string& title);

// The tree as indented lines (class, frame, tag, text), for failure messages.
std::string dump(const ui::ViewRef& root);

}  // namespace zt
