/*
 * Lays out from the bottom up: the title takes its line first and the picture is centred in what
 * remains above it. The title offset is added last, so moving the title does not move the picture.
 */
#include "platform/ui/TabBarButton.hpp"

#include <algorithm>

namespace ui {

TabBarButton::TabBarButton(const Rect& frame) : Button(frame) {}

void TabBarButton::setUp() {
  Button::setUp();
  titleLabel()->setFont(Font::system(10));
  imageView();
}

void TabBarButton::layoutSubviews() {
  Rect content = bounds().inset(contentEdgeInsets());
  const auto& title = titleLabel();
  Size titleSize = title->sizeThatFits({content.width(), 0});
  titleSize.width = std::min(titleSize.width, content.width());
  double titleY = content.maxY() - kTitleBottomMargin - titleSize.height;
  title->setFrame({content.midX() - titleSize.width / 2 + titleOffset.x, titleY + titleOffset.y, titleSize.width,
                   titleSize.height});

  // The picture keeps its size unless the space above the title is smaller.
  const auto& picture = imageView();
  Size imageSize = picture->image() ? picture->image()->size() : Size{};
  double room = std::max(0.0, titleY - content.y());
  // With no insets, a height of 49 and a title 12 high, the room is 35: a picture 30 high keeps
  // its size, one 70 high is drawn at half.
  double scale = imageSize.height > room && imageSize.height > 0 ? room / imageSize.height : 1;
  Size shown{imageSize.width * scale, imageSize.height * scale};
  picture->setFrame({content.midX() - shown.width / 2, content.y() + (room - shown.height) / 2, shown.width,
                     shown.height});
}

}  // namespace ui
