#include "src/account/RecordCountDownLabel.hpp"

#include <cmath>
#include <cstdio>

void RecordCountDownLabel::totalCountTime(double seconds) {
  // A time that is not a number or lies below zero has nothing left.
  const long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::min(seconds, 1e12)) : 0;
  char text[96];
  std::snprintf(text, sizeof text, "剩余支付时间：%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  setText(text);
}
