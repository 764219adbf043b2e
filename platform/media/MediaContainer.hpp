#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/foundation/Result.hpp"

namespace media {

// How many of a file's first bytes the container check reads.
constexpr std::size_t kContainerHeadSize = 1024;

// Whether a file's first bytes (at most kContainerHeadSize of them) open a media container the
// player plays from a local file: MP4/MOV (a first box of a known type and a size that fits the
// file), MPEG-TS (sync bytes on every packet of the head, 188-byte packets or 192-byte ones with a
// time code), FLV (signature, version 1, a header of 9 bytes or more) or Matroska/WebM (the EBML
// signature). Playlists, edit lists, text and anything else are not media.
bool isMediaContainer(std::string_view head, std::uint64_t fileSize);

// The same for a file on disk; an error when it cannot be read.
fnd::Result<bool> fileIsMediaContainer(const std::filesystem::path& file);

}  // namespace media
