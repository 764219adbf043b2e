#pragma once

namespace ui {

class ScrollView;

// What a scroll view tells while it moves. A drag: willBeginDragging, didScroll with every
// move, didEndDragging (willDecelerate says whether the content keeps moving); then, when it
// does, willBeginDecelerating, didScroll with every step and didEndDecelerating. A change of
// the offset from code calls didScroll; an animated one then didEndScrollingAnimation on a
// later turn. Every member has a default that does nothing. Lists' delegates derive from it
// virtually, so that one object can serve several kinds of list.
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView&) {}
  virtual void scrollViewWillBeginDragging(ScrollView&) {}
  virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
  virtual void scrollViewDidEndDecelerating(ScrollView&) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

}  // namespace ui
