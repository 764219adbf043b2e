#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/foundation/Result.hpp"

namespace fnd {

namespace fs = std::filesystem;

// Reads a whole file.
Result<std::string> readFile(const fs::path& path);
// Writes a whole file through a temporary beside it and a rename, so a reader sees the old
// content or the new one, never half of it. `mode` is applied before the rename.
Status writeFileAtomic(const fs::path& path, std::string_view bytes, fs::perms mode = fs::perms(0644));

std::string base64Encode(std::string_view bytes);
// Accepts padding and line breaks; fails on any other character.
Result<std::string> base64Decode(std::string_view text);

}  // namespace fnd
