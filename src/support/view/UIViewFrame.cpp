/*
 * Each setter copies the frame, changes one value and sets the whole frame back, so the other
 * three values stay as they were.
 */
#include "src/support/view/UIViewFrame.hpp"

void UIViewFrame::setLeft(ui::View& view, double left) {
  ui::Rect frame = view.frame();
  frame.origin.x = left;
  view.setFrame(frame);
}

void UIViewFrame::setTop(ui::View& view, double top) {
  ui::Rect frame = view.frame();
  frame.origin.y = top;
  view.setFrame(frame);
}

void UIViewFrame::setRight(ui::View& view, double right) {
  // The width is subtracted to get the origin: right 100 with width 30 puts left at 70.
  setLeft(view, right - view.frame().width());
}

void UIViewFrame::setBottom(ui::View& view, double bottom) {
  setTop(view, bottom - view.frame().height());
}

void UIViewFrame::setWidth(ui::View& view, double width) {
  ui::Rect frame = view.frame();
  frame.size.width = width;
  view.setFrame(frame);
}

void UIViewFrame::setHeight(ui::View& view, double height) {
  ui::Rect frame = view.frame();
  frame.size.height = height;
  view.setFrame(frame);
}
