#pragma once

// A page that shows its hint pictures once a day (the area screen); a list opened from it hides
// them when the user goes back, and so does the player when it leaves.
class HintImageScreen {
 public:
  virtual ~HintImageScreen() = default;
  virtual void hintImageShouldShow(bool show) = 0;
};
