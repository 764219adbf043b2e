#pragma once

#include "platform/ui/GestureRecognizer.hpp"

namespace ui {

// A dragging finger: Began once it moved far enough, Changed with every move, Ended when
// it lifts. The translation is measured from where the finger went down.
class PanGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  static constexpr double kHysteresis = 10;

  Point translationIn(const View* v) const;
  void setTranslation(Point translation, const View* v);
  // Points per second, from the last two positions of the finger.
  Point velocityIn(const View* v) const;

 protected:
  void began(const Touch& touch) override;
  void moved(const Touch& touch) override;
  void ended(const Touch& touch) override;

 private:
  Point start_;     // window coordinates
  Point velocity_;  // window points per second
  double lastTime_ = 0;
};

}  // namespace ui
