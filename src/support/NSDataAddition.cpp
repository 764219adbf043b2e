#include "src/support/NSDataAddition.hpp"

#include <cstdint>
#include <exception>
#include <vector>

std::string NSDataAddition::dataWithObject(const fnd::Json& object) {
  const std::vector<std::uint8_t> bytes = fnd::Json::to_cbor(object);
  return std::string(bytes.begin(), bytes.end());
}

std::optional<fnd::Json> NSDataAddition::convertDataToObject(std::string_view data) {
  if (data.empty()) return std::nullopt;
  // Without exceptions the reader still throws for a few damages (a map or array announcing more
  // elements than memory can hold); those bytes are no archive either.
  try {
    fnd::Json object = fnd::Json::from_cbor(data.begin(), data.end(), true, false);
    if (object.is_discarded()) return std::nullopt;
    return object;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> NSDataAddition::contentTypeForImageData(std::string_view data) {
  if (data.empty()) return std::nullopt;
  switch (static_cast<unsigned char>(data[0])) {
    case 0xFF:
      return "image/jpeg";
    case 0x89:
      return "image/png";
    case 0x47:
      return "image/gif";
    case 0x49:
    case 0x4D:
      return "image/tiff";
    default:
      return std::nullopt;
  }
}
