#pragma once

#include <any>
#include <memory>

#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"
#include "src/kit/TWPresets.hpp"

// The views of a programme row, shared by the table row and its collection twin: the picture on
// the left, the name, a second line and the product line, and the arrow on the right.
struct ChannelRowViews {
  static constexpr const char* kPlaceholder = "picture_bg.png";
  static constexpr const char* kBackground = "list_deep.png";
  static constexpr const char* kArrow = "showDetail.png";

  struct LabelFrames {
    ui::Rect name, lenth, productName;
  };

  // Adds the views to `content` with the label frames given; answers the background view.
  ui::ViewRef build(ui::View& content, const LabelFrames& frames);
  // A MediaInfo: its title, its description and its picture; anything else empties the row.
  // The product line is the owner's.
  void show(const std::any& data);

  std::shared_ptr<TWImageView> imageViewMediaImg;
  std::shared_ptr<ui::Label> lblName;
  std::shared_ptr<ui::Label> lblLenth;
  std::shared_ptr<ui::Label> lblProductName;
};
