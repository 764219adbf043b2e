#pragma once

// A page that shows its hint pictures once a day; a list opened from it hides them when the
// user goes back.
class HintImageScreen {
 public:
  virtual ~HintImageScreen() = default;
  virtual void hintImageShouldShow(bool show) = 0;
};
