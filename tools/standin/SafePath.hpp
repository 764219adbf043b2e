#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace standin {

// The path under `root` that `relative` names (leading "/" ignored), or nothing when it would
// lead outside the root: a ".." segment, a backslash or NUL, or a symbolic link that points out.
// The result need not exist.
std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& root,
                                                   std::string_view relative);

}  // namespace standin
