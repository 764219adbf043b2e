/*
 * Reads the one-key registration settings from the bundle's configuration once per application
 * home and keeps them for the process. A changed generation number makes the next current() read
 * again.
 */
#include "src/account/OneKeyRegisterSettings.hpp"

#include <cstdint>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "src/account/ServiceBase.hpp"

namespace {

OneKeyRegisterSettings g_oneKeySettings;
// The largest value stands for "nothing read yet", so the first current() goes to the file.
std::uint64_t g_oneKeyGeneration = UINT64_MAX;

}  // namespace

OneKeyRegisterSettings OneKeyRegisterSettings::fromConfig(const fnd::Json& config) {
  auto text = [&](const char* key) { return fnd::json::string(config, key).value_or(""); };
  return {text("smsregapihost"), text("smsregcode")};
}

OneKeyRegisterSettings OneKeyRegisterSettings::current() {
  if (g_oneKeyGeneration != fnd::AppHome::generation()) {
    auto config =
        fnd::plist::readStored(fnd::AppHome::bundleResource("config.plist"), fnd::plist::Shape::Dictionary);
    // With no readable file the settings come from an empty object, which makes both texts empty.
    g_oneKeySettings = fromConfig(config.value_or(fnd::Json::object()));
    g_oneKeyGeneration = fnd::AppHome::generation();
  }
  return g_oneKeySettings;
}

void OneKeyRegisterSettings::setCurrent(const OneKeyRegisterSettings& settings) {
  g_oneKeySettings = settings;
  // Marks the given settings as belonging to this home; otherwise current() would overwrite them
  // from the file.
  g_oneKeyGeneration = fnd::AppHome::generation();
}

std::string OneKeyRegisterSettings::apiBase() const {
  return ServiceBase::checked(apiHost);
}
