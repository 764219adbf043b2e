#pragma once

#include <memory>

#include "platform/ui/IndexPath.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/Window.hpp"

// Dragging scroll views as a finger would, and letting them come to rest, on the clock.
namespace zt {

// One finger on the screen. Points are in the coordinates the view had when the finger went
// down (so they stay put while the content scrolls under them); for a scroll view they are in
// its visible area, (0, 0) being its top left corner on screen, wherever its content stands. Moves advance
// the clock (the manual one, or real time), as a finger takes time.
class Finger {
 public:
  Finger(const ui::ViewRef& view, ui::Point at);
  ~Finger();
  Finger(const Finger&) = delete;
  Finger& operator=(const Finger&) = delete;

  void moveTo(ui::Point to, int steps = 5, double seconds = 0.1);
  // Rests in place: a release after resting flings nothing.
  void hold(double seconds = 0.1);
  void lift();
  ui::Point location() const { return local_; }

 private:
  std::shared_ptr<ui::Window> window_;
  ui::Point downLocal_, downWindow_, local_;
  bool down_ = false;
};

// Drags from `from` to `to` in steps, rests and lifts: the content stops where the finger
// left it (and bounces back from past an edge).
void dragAndRelease(const ui::ViewRef& view, ui::Point from, ui::Point to, int steps = 5);
// The same, lifted while still moving: the content flies on.
void fling(const ui::ViewRef& view, ui::Point from, ui::Point to, int steps = 5, double seconds = 0.1);
// Moves the clock on until the scroll view has come to rest (at most `seconds`), then runs what
// is queued. False when it was still moving.
bool settle(const std::shared_ptr<ui::ScrollView>& view, double seconds = 5);
// Brings the row into view (the least scrolling) and taps the middle of its cell. False when
// the table has no such row or the tap would not reach the cell.
bool tapRow(const std::shared_ptr<ui::TableView>& table, const ui::IndexPath& path);
// Lets time pass: the manual clock advances, otherwise the run loop turns for real.
void letTimePass(double seconds);

}  // namespace zt
