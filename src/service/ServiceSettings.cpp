/*
 * Keeps one process-wide copy of the settings behind a mutex, stamped with the generation of the
 * application's home it belongs to. A read whose stamp is out of date loads the configuration
 * first; storing values stamps them with the present generation, so reads return them until the
 * home changes.
 */
#include "src/service/ServiceSettings.hpp"

#include <cstdint>
#include <mutex>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/PropertyList.hpp"

namespace {
std::mutex g_mutex;
ServiceSettings g_settings;
std::uint64_t g_generation = UINT64_MAX;
}  // namespace

ServiceSettings ServiceSettings::fromConfig(const fnd::Json& config) {
  ServiceSettings s;
  s.loginKeySeparator = fnd::json::string(config, "loginkeyseparator").value_or("");
  s.defaultServerUrl = fnd::json::string(config, "defaultnetserver").value_or("");
  s.rsaPublicKey = fnd::json::string(config, "rsapublickey").value_or("");
  return s;
}

ServiceSettings ServiceSettings::current() {
  std::lock_guard lock(g_mutex);
  if (g_generation != fnd::AppHome::generation()) {
    auto config = fnd::plist::readStored(fnd::AppHome::bundleResource("config.plist"), fnd::plist::Shape::Dictionary);
    // Without a readable dictionary the fields become empty text, and the stamp below still stops
    // another attempt for this home.
    g_settings = fromConfig(config.value_or(fnd::Json::object()));
    g_generation = fnd::AppHome::generation();
  }
  return g_settings;
}

void ServiceSettings::setCurrent(const ServiceSettings& settings) {
  std::lock_guard lock(g_mutex);
  g_settings = settings;
  g_generation = fnd::AppHome::generation();
}
