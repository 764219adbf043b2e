#pragma once

// Something that can appear and go away, with or without animation.
class BPViewPresention {
 public:
  virtual ~BPViewPresention() = default;
  virtual void showAnimated(bool animated) = 0;
  virtual void dismissAnimated(bool animated) = 0;
};
