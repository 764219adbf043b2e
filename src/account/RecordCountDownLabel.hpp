#pragma once

#include "platform/ui/Label.hpp"

// The payment time left of a record, as "剩余支付时间：HH:mm:ss". It shows the time it is given
// and does not count down by itself.
class RecordCountDownLabel : public ui::Label {
 public:
  using ui::Label::Label;
  // Whole hours, minutes and seconds of the time, each cut towards zero.
  void totalCountTime(double seconds);
};
