#pragma once

namespace standin {

class StandinServer;

// The generated clips and the live stream, made by make_media.sh into the build folder and
// served from memory under /media/.
namespace media {
constexpr const char* kShortClip = "/media/short.mp4";         // 2 s, 160x90
constexpr const char* kLongClip = "/media/long.mp4";           // 30 s, 160x90
constexpr const char* kLiveStream = "/media/live/index.m3u8";  // six 2 s segments, no end mark
constexpr const char* kMissing = "/media/missing.mp4";         // always 404
}  // namespace media

// Registers every file of the sample media folder with the server; a build without the
// folder serves none of them (the paths then answer 404).
void addSampleMedia(StandinServer& server);

}  // namespace standin
