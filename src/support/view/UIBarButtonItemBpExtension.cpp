/*
 * Builds a bar button item in the plain style, moving the picture and the action into it.
 */
#include "src/support/view/UIBarButtonItemBpExtension.hpp"

#include <utility>

std::shared_ptr<ui::BarButtonItem> UIBarButtonItemBpExtension::itemWithImage(
    ui::ImageRef image, ui::BarButtonItem::Action action) {
  return std::make_shared<ui::BarButtonItem>(std::move(image), ui::BarButtonItemStyle::Plain,
                                             std::move(action));
}
