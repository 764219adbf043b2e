#pragma once

#include <memory>
#include <string>

#include "platform/ui/Font.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"

// The tip bar over the episode and related tabs: a dark strip as wide as the tab, 20 points
// high, with an icon and a white line of text.
struct TipBar {
  static constexpr const char* kText = "亲，长按集数可以下载该集呦！";
  static constexpr const char* kPicture = "player.png";

  std::shared_ptr<ui::ImageView> bar;
  std::shared_ptr<ui::Label> label;
  std::shared_ptr<ui::ImageView> icon;

  static TipBar make(double width, const ui::Font& font, const std::string& iconPicture);
};
