/*
 * Keeps one process-wide home and bundle, with the bundle's Info.plist read in advance. setUp
 * replaces all three under one lock and raises the generation count, while the folder getters
 * build their paths from the current values on each call. The default lookups only compute a path,
 * so their results take effect once passed to setUp.
 */
#include "platform/foundation/AppHome.hpp"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/foundation/PropertyList.hpp"

namespace fnd {
namespace {
std::mutex g_mutex;
fs::path g_home;
fs::path g_bundle;
Json g_info = Json::object();
std::atomic<std::uint64_t> g_generation{0};
}  // namespace

void AppHome::setUp(const fs::path& home, const fs::path& bundle) {
  std::error_code ec;
  for (const char* sub : {"Documents", "Library", "Library/Caches", "Library/Preferences", "tmp"})
    fs::create_directories(home / sub, ec);
  Json info = Json::object();
  if (auto parsed = plist::readStored(bundle / "Info.plist", plist::Shape::Dictionary)) info = *parsed;
  // The lock is taken after the disk work, so readers never wait for it.
  std::lock_guard lock(g_mutex);
  g_home = home;
  g_bundle = bundle;
  g_info = std::move(info);
  ++g_generation;
}

fs::path AppHome::defaultHome() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("ZEVO_HOME"); env && *env) return env;
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/zevo";
  return fs::temp_directory_path() / "zevo-home";
}

fs::path AppHome::defaultBundle(const fs::path& programPath) {
  if (const char* env = std::getenv("ZEVO_BUNDLE"); env && *env) return env;
  std::error_code ec;
  // Resolving links finds the bundle beside the real program, not beside a link to it.
  fs::path exe = fs::canonical(programPath, ec);
  if (ec) exe = programPath;
  return exe.parent_path() / "bundle";
}

fs::path AppHome::home() {
  std::lock_guard lock(g_mutex);
  return g_home;
}
fs::path AppHome::documents() { return home() / "Documents"; }
fs::path AppHome::library() { return home() / "Library"; }
fs::path AppHome::caches() { return home() / "Library" / "Caches"; }
fs::path AppHome::tmp() { return home() / "tmp"; }
fs::path AppHome::bundle() {
  std::lock_guard lock(g_mutex);
  return g_bundle;
}
fs::path AppHome::bundleResource(const std::string& name) { return bundle() / name; }

const Json& AppHome::infoDictionary() {
  std::lock_guard lock(g_mutex);
  return g_info;
}

std::uint64_t AppHome::generation() { return g_generation.load(); }

}  // namespace fnd
