/*
 * Supplies the agreement page's address from a cached base, which current() reads from the bundle
 * or setCurrent() puts in place. Both stamp the cache with the home's generation, and a different
 * generation makes current() read again.
 */
#include "src/account/AgreementSettings.hpp"

#include <cstdint>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "src/account/ServiceBase.hpp"

namespace {

AgreementSettings g_settings;
// Starts at the largest value so that the first current() finds a mismatch and reads the file.
std::uint64_t g_generation = UINT64_MAX;

}  // namespace

AgreementSettings AgreementSettings::fromConfig(const fnd::Json& config) {
  return {fnd::json::string(config, "agreementbase").value_or("")};
}

AgreementSettings AgreementSettings::current() {
  if (g_generation != fnd::AppHome::generation()) {
    auto config =
        fnd::plist::readStored(fnd::AppHome::bundleResource("config.plist"), fnd::plist::Shape::Dictionary);
    // An unreadable file counts as an empty dictionary, which leaves the base empty.
    g_settings = fromConfig(config.value_or(fnd::Json::object()));
    g_generation = fnd::AppHome::generation();
  }
  return g_settings;
}

void AgreementSettings::setCurrent(const AgreementSettings& settings) {
  g_settings = settings;
  g_generation = fnd::AppHome::generation();
}

std::string AgreementSettings::pageAddress() const {
  const std::string checked = ServiceBase::checked(base);
  return checked.empty() ? checked : checked + kPath;
}
