/*
 * Decides which string, if any, the engine may be given for an address. A web address comes back
 * with only its scheme lowered. Anything else has to yield an absolute path, which is resolved,
 * compared with the resolved folder and then checked for its content. The first check that fails
 * ends the work, and its reason goes back to the caller.
 */
#include "platform/media/PlayableUrl.hpp"

#include <algorithm>
#include <cctype>

#include "platform/media/MediaContainer.hpp"

namespace media {
namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Turns "%20" into a space, and answers false for a malformed escape. A decoded NUL is refused as
// well, since C file functions would end the path there.
bool percentDecode(const std::string& in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out.push_back(in[i]);
      continue;
    }
    // Both digits must lie inside the string: in "a%2" the sign is at 1, and 1 + 2 reaches the
    // size 3, so it is refused.
    if (i + 2 >= in.size() || !std::isxdigit(static_cast<unsigned char>(in[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(in[i + 2])))
      return false;
    out.push_back(static_cast<char>(std::stoi(in.substr(i + 1, 2), nullptr, 16)));
    i += 2;
  }
  return out.find('\0') == std::string::npos;
}

}  // namespace

fnd::Result<std::string> checkPlayableUrl(const std::string& url,
                                          const std::filesystem::path& allowedFolder) {
  namespace fs = std::filesystem;
  if (url.empty()) return fnd::failure(1, "empty address");
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) return fnd::failure(1, "control character in the address");
  }
  std::string low = lower(url);
  for (const char* scheme : {"http://", "https://"}) {
    std::string s = scheme;
    // The engine knows its protocols by their lower-case names only.
    if (low.compare(0, s.size(), s) == 0 && url.size() > s.size()) return s + url.substr(s.size());
  }
  std::string path;
  if (low.compare(0, 7, "file://") == 0) {
    std::string rest = url.substr(7);
    if (!rest.empty() && rest[0] != '/') {  // file://host/path: only the local host
      if (lower(rest).compare(0, 10, "localhost/") != 0)
        return fnd::failure(1, "file address of another host");
      // Drops the nine letters of "localhost" and keeps the slash, so "localhost/a.mp4" becomes
      // "/a.mp4".
      rest = rest.substr(9);
    }
    // Tested before decoding, so a file name may still contain these characters when written as
    // %3F or %23.
    if (rest.find_first_of("?#") != std::string::npos) return fnd::failure(1, "file address with a query");
    if (!percentDecode(rest, path)) return fnd::failure(1, "bad escape in the file address");
  } else if (url[0] == '/') {
    path = url;
  } else {
    return fnd::failure(1, "only http, https and downloaded files are played");
  }
  if (allowedFolder.empty()) return fnd::failure(1, "no folder of playable files is set");
  std::error_code ec;
  // Links and ".." are resolved on both sides, so the comparison below is about where the path
  // leads, not how it is spelled.
  fs::path file = fs::weakly_canonical(path, ec);
  if (ec) return fnd::failure(1, "unreadable file path");
  fs::path folder = fs::weakly_canonical(allowedFolder, ec);
  if (ec) return fnd::failure(1, "unreadable folder of playable files");
  // A trailing slash leaves an empty last element, which would match no element of a file's path.
  if (folder.filename().empty()) folder = folder.parent_path();
  // Compares whole elements: with the folder /data/down, /data/down2/a.mp4 differs at the second
  // name. The folder itself is refused too, as nothing of the path is left after it.
  auto [f, p] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  if (f != folder.end() || p == file.end()) return fnd::failure(1, "file outside the downloads folder");
  // A playlist, an edit list or any other file that names further files is no programme, even
  // inside the folder: only a media container is played.
  auto media = fileIsMediaContainer(file);
  if (!media) return fnd::failure(1, "unreadable file: " + media.error().message);
  if (!*media) return fnd::failure(1, "the file is not a media container");
  return file.string();
}

}  // namespace media
