/*
 * Walks a folder fixed at build time and copies the regular files it can read into the server's
 * memory, under URLs that mirror their relative paths.
 */
#include "tools/standin/SampleMedia.hpp"

#include <filesystem>

#include "platform/foundation/Files.hpp"
#include "tools/standin/StandinServer.hpp"

namespace standin {

void addSampleMedia(StandinServer& server) {
  namespace fs = std::filesystem;
  static const fs::path kFolder = ZEVO_STANDIN_MEDIA_DIR;
  std::error_code ec;
  // A missing folder sets ec at once, so the body does not run.
  for (fs::recursive_directory_iterator it(kFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    auto bytes = fnd::readFile(it->path());
    if (!bytes) continue;
    server.addGeneratedFile("/media/" + it->path().lexically_relative(kFolder).generic_string(),
                            std::move(*bytes));
  }
}

}  // namespace standin
