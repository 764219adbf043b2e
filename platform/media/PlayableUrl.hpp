#pragma once

#include <filesystem>
#include <string>

#include "platform/foundation/Result.hpp"

namespace media {

// What the engine may open: an http or https address, or a media container file (see
// isMediaContainer) inside `allowedFolder` (the downloads folder), given as a path or a file:// URL. Answers what to hand to the engine (a
// file's absolute, resolved path) or why the address is refused.
fnd::Result<std::string> checkPlayableUrl(const std::string& url, const std::filesystem::path& allowedFolder);

}  // namespace media
