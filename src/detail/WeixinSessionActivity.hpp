/*
 * Gives the WeChat chat share its type, title and icon; scene_ keeps the base's 0, the chat.
 */
#pragma once

#include "src/detail/WeixinActivityBase.hpp"

// Shares to a WeChat chat.
class WeixinSessionActivity : public WeixinActivityBase {
 public:
  std::string activityType() const override { return "WeixinSessionActivity"; }
  std::string activityTitle() const override { return "微信好友"; }
  ui::ImageRef activityImage() const override { return ui::Image::named("more_weixin"); }
};
