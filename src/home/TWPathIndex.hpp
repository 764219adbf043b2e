#pragma once

#include <cstdint>

// Where a tile or a tab button stands in a page: the section, the item's index in the
// section's list, and for a tab button its tab number with type 1.
class TWPathIndex {
 public:
  std::uint32_t tw_section = 0;
  std::uint32_t tw_index = 0;
  std::uint32_t tw_tag = 0;
  std::uint32_t tw_type = 0;
};
