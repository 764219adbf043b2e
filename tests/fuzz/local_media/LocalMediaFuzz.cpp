// Feeds the player's check of local files with arbitrary first bytes and file names: the first
// byte tells how long the name is, the name follows, the rest is the file. The file is written
// under that name in the downloads folder when the name makes one; the name is also checked as
// an address on its own. Whatever passes must be a media container inside the folder.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/foundation/Files.hpp"
#include "platform/media/MediaContainer.hpp"
#include "platform/media/PlayableUrl.hpp"
#include "tests/fuzz/FuzzHome.hpp"

namespace {

namespace fs = std::filesystem;

bool inside(const fs::path& folder, const fs::path& file) {
  auto [f, p] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return f == folder.end() && p != file.end();
}

// An accepted address names a media file of the folder, and the engine is handed its real path.
void expectSafe(const fnd::Result<std::string>& accepted, const fs::path& folder) {
  if (!accepted) return;
  const std::string& target = *accepted;
  if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0) return;
  std::error_code ec;
  const fs::path real = fs::canonical(target, ec);
  if (ec || real != fs::path(target) || !inside(fs::canonical(folder), real)) std::abort();
  auto media = media::fileIsMediaContainer(real);
  if (!media || !*media) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static fuzz::FuzzHome home;
  static const fs::path folder = home.home / "Documents" / "downloads";
  static const bool made = fs::create_directories(folder);
  (void)made;
  const std::string_view input = fuzz::text(bytes, size);
  const std::size_t nameLength = input.empty() ? 0 : std::min<std::size_t>(input[0] & 0x3f, input.size() - 1);
  const std::string name(input.substr(input.empty() ? 0 : 1, nameLength));
  const std::string content(input.substr(std::min(input.size(), 1 + nameLength)));

  // The bytes alone, under any size the file may claim.
  for (std::uint64_t fileSize : {std::uint64_t{content.size()}, std::uint64_t{0}, ~std::uint64_t{0}})
    (void)media::isMediaContainer(content, fileSize);

  // The name as an address of its own, and as a file of the folder holding the bytes.
  expectSafe(media::checkPlayableUrl(name, folder), folder);
  std::error_code ec;
  const fs::path file = folder / name;
  if (!name.empty() && name.find('\0') == std::string::npos && fs::path(name).is_relative()) {
    if (fnd::writeFileAtomic(file, content)) {
      expectSafe(media::checkPlayableUrl(file.string(), folder), folder);
      expectSafe(media::checkPlayableUrl("file://" + file.string(), folder), folder);
      // A plain name of a file of the folder passes exactly when the file is media.
      const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
      });
      const fs::path real = fs::canonical(file, ec);
      if (plain && !ec && real.parent_path() == fs::canonical(folder) &&
          bool(media::checkPlayableUrl(file.string(), folder)) != media::isMediaContainer(content, content.size()))
        std::abort();
    }
  }
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
  return 0;
}
