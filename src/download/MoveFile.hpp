#pragma once

#include <filesystem>
#include <system_error>

// Moves a file to `to`, replacing what is there. Within one file system it is a rename. Across
// file systems the copy goes to a temporary name in the destination folder, is flushed to disk
// and renamed over `to`, and only then is the source removed: at no moment does `to` hold part
// of the file, and until the rename the source stays whole.
// A source that cannot be removed once the file is in place is left behind.
std::error_code moveFile(const std::filesystem::path& from, const std::filesystem::path& to);
