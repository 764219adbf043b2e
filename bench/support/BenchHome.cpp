/*
 * Creates a unique temporary folder, makes it the process-wide application home, and deletes the
 * whole tree on destruction, ignoring errors.
 */
#include "bench/support/BenchHome.hpp"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/foundation/AppHome.hpp"

namespace fs = std::filesystem;

BenchHome::BenchHome(const std::string& name) : BenchHome(name, ZEVO_BUNDLE_DIR) {}

BenchHome::BenchHome(const std::string& name, const fs::path& bundle) {
  std::string folder = (fs::temp_directory_path() / ("zevo-" + name + "-bench-XXXXXX")).string();
  // mkdtemp overwrites the X's in place, so folder then holds the real name.
  if (!::mkdtemp(folder.data())) {
    std::perror("bench home");
    std::abort();
  }
  path_ = folder;
  fnd::AppHome::setUp(path_, bundle.empty() ? path_ / "bundle" : bundle);
}

BenchHome::~BenchHome() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}
