/*
 * Turns a request path into a path under a root folder: the text is screened first, then both
 * paths are resolved on disk and compared.
 */
#include "tools/standin/SafePath.hpp"

#include <algorithm>

namespace standin {

namespace fs = std::filesystem;

std::optional<fs::path> resolveInside(const fs::path& root, std::string_view relative) {
  while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  if (relative.find('\\') != relative.npos || relative.find('\0') != relative.npos) return std::nullopt;
  fs::path rel{std::string(relative)};
  for (const auto& part : rel) {
    if (part == "..") return std::nullopt;
  }
  std::error_code ec;
  fs::path base = fs::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  fs::path full = fs::weakly_canonical(base / rel, ec);
  if (ec) return std::nullopt;
  // Compared by path components, so a root of /a/data does not accept /a/database, as a plain
  // string prefix would.
  auto [baseEnd, fullIt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
  if (baseEnd != base.end()) return std::nullopt;
  return full;
}

}  // namespace standin
