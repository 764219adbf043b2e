#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.hpp"

// Archiving of plain values to bytes, and the content type of image data.
class NSDataAddition {
 public:
  // A compact binary archive of the value (CBOR); every value can be archived and comes back
  // as it was, nulls and key order included.
  static std::string dataWithObject(const fnd::Json& object);
  // Nothing when the bytes are not an archive, however damaged; never throws.
  static std::optional<fnd::Json> convertDataToObject(std::string_view data);

  // By the first byte: "image/jpeg", "image/png", "image/gif", "image/tiff"; nothing for any
  // other byte or for empty data.
  static std::optional<std::string> contentTypeForImageData(std::string_view data);
};
