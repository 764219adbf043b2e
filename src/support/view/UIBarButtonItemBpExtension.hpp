#pragma once

#include <memory>

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Image.hpp"

class UIBarButtonItemBpExtension {
 public:
  // A plain bar button showing the picture, calling `action` when tapped.
  static std::shared_ptr<ui::BarButtonItem> itemWithImage(ui::ImageRef image,
                                                          ui::BarButtonItem::Action action);
};
