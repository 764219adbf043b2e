#pragma once

#include <cstddef>
#include <string_view>

namespace standin {

// What a "Range" request header asks of a body of `size` bytes. Only single byte ranges are
// served as parts; a header in another unit, with several ranges or that does not parse is
// ignored (the whole body is sent), as HTTP allows.
struct ByteRange {
  enum class Kind { Whole, Part, Unsatisfiable };
  Kind kind = Kind::Whole;
  std::size_t first = 0;  // for Part: the first and last byte, inclusive
  std::size_t last = 0;

  static ByteRange resolve(std::string_view header, std::size_t size);
};

}  // namespace standin
