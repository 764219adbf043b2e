#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/foundation/Json.hpp"

namespace fnd {

namespace fs = std::filesystem;

// The application's folders: one home (Documents, Library, Library/Caches, tmp) and the
// read-only bundle beside the program (config.plist, resourcechanel.dat, Info.plist, images,
// prepared files). Tests set up a fresh temporary home each.
class AppHome {
 public:
  // Creates the home's folders. Bumps generation() so that stores bound to the old home reload.
  static void setUp(const fs::path& home, const fs::path& bundle);
  // The home from --home, else $ZEVO_HOME, else ~/.local/share/zevo; the bundle from --bundle,
  // else $ZEVO_BUNDLE, else "bundle" beside the program.
  static fs::path defaultHome();
  static fs::path defaultBundle(const fs::path& programPath);

  static fs::path home();
  static fs::path documents();
  static fs::path library();
  static fs::path caches();
  static fs::path tmp();
  static fs::path bundle();
  static fs::path bundleResource(const std::string& name);

  // Info.plist of the bundle (CFBundleVersion, CFBundleShortVersionString, CFBundleDisplayName,
  // CFBundleName, CFBundleIdentifier); an empty object when the bundle has none.
  static const Json& infoDictionary();

  static std::uint64_t generation();
};

}  // namespace fnd
