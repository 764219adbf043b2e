/*
 * Finds views by walking the tree, and acts on them by sending touches to their window or text to
 * an input. Lookups by text, tag, title or type all go through findAll, whose walk puts a view
 * before its subviews, so a match comes ahead of those nested in it. tap, drag and longPress lay
 * the window out first, turn the view's points into window points and then send Began and Ended;
 * they do nothing for a null view or one without a window.
 */
#include "tests/support/ui/UiDriver.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <sstream>
#include <typeinfo>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/TextView.hpp"
#include "platform/ui/Utf8.hpp"

namespace zt {
namespace {

// Every wait inside a gesture goes through here, so the same drag or long press works under the
// manual clock and in real time.
void pass(double seconds) {
  if (fnd::Clock::isManual())
    fnd::RunLoop::main().advance(seconds);
  else
    fnd::RunLoop::main().runFor(seconds);
}

void collect(const ui::ViewRef& v, const std::function<bool(const ui::View&)>& match,
             std::vector<ui::ViewRef>& out) {
  // Ends the descent as well: a visible view inside a hidden or nearly transparent one is not
  // reported.
  if (v->isHidden() || v->alpha() < 0.01) return;
  if (match(*v)) out.push_back(v);
  for (const auto& sub : v->subviews()) collect(sub, match, out);
}

std::string className(const ui::View& v) {
  const char* mangled = typeid(v).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the name is copied into a string before
  // the buffer is freed. On failure the pointer is null, the mangled name is used and
  // free(nullptr) does nothing.
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : mangled;
  std::free(plain);
  return name;
}

// Unlike collect, this goes into hidden views too and marks them, so a dump can show why a search
// came back empty.
void dumpInto(const ui::ViewRef& v, int depth, std::ostringstream& out) {
  ui::Rect f = v->frame();
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << className(*v) << " (" << f.x() << ", "
      << f.y() << ", " << f.width() << ", " << f.height() << ")";
  if (v->tag()) out << " tag " << v->tag();
  if (v->isHidden()) out << " hidden";
  if (auto text = textOf(*v); !text.empty()) out << " \"" << text << "\"";
  out << "\n";
  for (const auto& sub : v->subviews()) dumpInto(sub, depth + 1, out);
}

}  // namespace

// Empty means either a view of another kind or one with no text just now, so looking for ""
// matches both.
std::string textOf(const ui::View& view) {
  if (auto* label = dynamic_cast<const ui::Label*>(&view)) return label->text();
  if (auto* button = dynamic_cast<const ui::Button*>(&view)) return button->currentTitle();
  if (auto* field = dynamic_cast<const ui::TextField*>(&view)) return field->text();
  if (auto* text = dynamic_cast<const ui::TextView*>(&view)) return text->text();
  return "";
}

// Climbs from the view to the top of the tree, because one hidden or transparent ancestor is
// enough to hide it.
bool isShown(const ui::View& view) {
  if (!view.window()) return false;
  for (const ui::View* v = &view; v;) {
    if (v->isHidden() || v->alpha() < 0.01) return false;
    auto up = v->superview();
    v = up.get();
  }
  return true;
}

std::vector<ui::ViewRef> findAll(const ui::ViewRef& root, const std::function<bool(const ui::View&)>& match) {
  std::vector<ui::ViewRef> out;
  if (root) collect(root, match, out);
  return out;
}

ui::ViewRef findText(const ui::ViewRef& root, const std::string& text) {
  // The view that shows the text itself comes first: a button before its title label.
  auto all = findAll(root, [&](const ui::View& v) { return textOf(v) == text; });
  return all.empty() ? nullptr : all.front();
}

ui::ViewRef findTag(const ui::ViewRef& root, int tag) {
  auto all = findAll(root, [&](const ui::View& v) { return v.tag() == tag; });
  return all.empty() ? nullptr : all.front();
}

std::shared_ptr<ui::Button> findButton(const ui::ViewRef& root, const std::string& title) {
  for (auto& b : findAllOf<ui::Button>(root))
    if (b->currentTitle() == title) return b;
  return nullptr;
}

bool tap(const ui::ViewRef& view) {
  auto window = view ? view->window() : nullptr;
  if (!window) return false;
  // Frames may be out of date until layout has run, so this must come before the bounds are read.
  window->layoutIfNeeded();
  ui::Rect b = view->bounds();
  ui::Point p = view->convertPoint(b.center(), nullptr);
  auto hit = window->hitTest(p);
  // A hit inside the view counts (a button's title label), and so does one on a view that contains
  // it (the cell around a label). A hit on an unrelated view, such as an overlay, means the touch
  // would go elsewhere and none is sent.
  if (!hit || !(hit->isDescendantOf(view.get()) || view->isDescendantOf(hit.get()))) return false;
  tapAt(*window, p);
  return true;
}

void tapAt(ui::Window& window, ui::Point point, int tapCount) {
  window.layoutIfNeeded();
  window.sendTouch(ui::TouchPhase::Began, point, tapCount);
  window.sendTouch(ui::TouchPhase::Ended, point, tapCount);
}

void drag(const ui::ViewRef& view, ui::Point from, ui::Point to, int steps, double seconds) {
  auto window = view ? view->window() : nullptr;
  if (!window) return;
  window->layoutIfNeeded();
  // Both ends are converted before the first touch, so content scrolling under the finger does not
  // shift its path.
  ui::Point a = view->convertPoint(from, nullptr), b = view->convertPoint(to, nullptr);
  // At least one move, which also keeps the divisions by `steps` below from dividing by zero.
  steps = std::max(1, steps);
  window->sendTouch(ui::TouchPhase::Began, a);
  for (int i = 1; i <= steps; ++i) {
    pass(seconds / steps);
    double t = static_cast<double>(i) / steps;
    // With 5 steps from x = 100 to x = 200 the moves go to 120, 140, 160, 180 and 200. The last
    // one lands on `b`, and the release follows with no time in between, so the finger lifts while
    // still moving.
    window->sendTouch(ui::TouchPhase::Moved, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
  }
  window->sendTouch(ui::TouchPhase::Ended, b);
}

void longPress(const ui::ViewRef& view, double seconds) {
  auto window = view ? view->window() : nullptr;
  if (!window) return;
  window->layoutIfNeeded();
  ui::Point p = view->convertPoint(view->bounds().center(), nullptr);
  window->sendTouch(ui::TouchPhase::Began, p);
  // Time has to pass between the two touches, or this would be a plain tap.
  pass(seconds);
  window->sendTouch(ui::TouchPhase::Ended, p);
}

int type(const ui::ViewRef& input, const std::string& text) {
  if (!input || (!input->isFirstResponder() && !input->becomeFirstResponder())) return 0;
  int taken = 0;
  std::size_t n = ui::utf8::length(text);
  for (std::size_t i = 0; i < n; ++i) {
    // Offsets are in bytes while `i` counts characters, so a character of several bytes is
    // inserted whole.
    std::size_t from = ui::utf8::offset(text, i), to = ui::utf8::offset(text, i + 1);
    std::string ch = text.substr(from, to - from);
    bool ok = false;
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(input)) ok = field->insertText(ch);
    if (auto view = std::dynamic_pointer_cast<ui::TextView>(input)) ok = view->insertText(ch);
    // A refused character does not stop the typing: if the input turns down only the letter in
    // "1a2", the answer is 2.
    taken += ok ? 1 : 0;
  }
  return taken;
}

bool paste(const ui::ViewRef& input, const std::string& text) {
  if (!input || (!input->isFirstResponder() && !input->becomeFirstResponder())) return false;
  // A single insertText call, so the input judges the text as a whole instead of one character at
  // a time.
  if (auto field = std::dynamic_pointer_cast<ui::TextField>(input)) return field->insertText(text);
  if (auto view = std::dynamic_pointer_cast<ui::TextView>(input)) return view->insertText(text);
  return false;
}

std::shared_ptr<ui::AlertView> visibleAlert() {
  return ui::AlertView::visibleAlert();
}

bool tapAlertButton(const std::string& title) {
  auto alert = visibleAlert();
  if (!alert) return false;
  auto button = findButton(alert, title);
  return button && tap(button);
}

std::string dump(const ui::ViewRef& root) {
  std::ostringstream out;
  if (root) dumpInto(root, 0, out);
  return out.str();
}

}  // namespace zt
