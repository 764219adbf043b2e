#pragma once

#include <string>

#include "platform/foundation/Result.hpp"
#include "platform/ui/Image.hpp"

namespace ui {

// Encodes a picture's pixels. Errors for an empty picture; `quality` runs from 0 (smallest) to 1
// (best) and is clamped into that range.
fnd::Result<std::string> encodePNG(const Image& image);
fnd::Result<std::string> encodeJPEG(const Image& image, double quality);

}  // namespace ui
