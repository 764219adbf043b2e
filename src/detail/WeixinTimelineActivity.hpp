/*
 * Gives the Moments share its type, title and icon, and sets scene_ to 1, which the base's
 * performActivity sends along.
 */
#pragma once

#include "src/detail/WeixinActivityBase.hpp"

// Shares to WeChat Moments.
class WeixinTimelineActivity : public WeixinActivityBase {
 public:
  WeixinTimelineActivity() { scene_ = 1; }
  std::string activityType() const override { return "WeixinTimelineActivity"; }
  std::string activityTitle() const override { return "微信朋友圈"; }
  ui::ImageRef activityImage() const override { return ui::Image::named("more_circlefriends"); }
};
