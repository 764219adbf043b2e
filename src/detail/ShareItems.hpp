#pragma once

#include <optional>
#include <string>

#include "platform/ui/Activity.hpp"

// What a share activity takes from its items: a picture, a URL, a plain text as the title and
// a description item's text; other objects are passed over, and of two items of one kind the
// later wins.
struct ShareItems {
  std::string title;
  ui::ImageRef image;
  std::optional<std::string> url;
  std::string desc;

  static ShareItems from(const ui::ActivityItems& items);
  // At least one item is a picture or a URL: something worth sending.
  static bool hasPictureOrURL(const ui::ActivityItems& items);
};
