#include "src/account/AgreementSettings.hpp"

#include <cstdint>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/UrlParts.hpp"

namespace {

AgreementSettings g_settings;
std::uint64_t g_generation = UINT64_MAX;

bool isLoopback(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

AgreementSettings AgreementSettings::fromConfig(const fnd::Json& config) {
  return {fnd::json::string(config, "agreementbase").value_or("")};
}

AgreementSettings AgreementSettings::current() {
  if (g_generation != fnd::AppHome::generation()) {
    auto config =
        fnd::plist::readStored(fnd::AppHome::bundleResource("config.plist"), fnd::plist::Shape::Dictionary);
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
  std::string trimmed = base;
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
  auto parts = fnd::UrlParts::parse(trimmed);
  if (!parts || parts->hasUserInfo) return {};
  // The base names a host, nothing more: a path, query or fragment would move the page.
  auto authority = fnd::UrlParts::rawAuthority(trimmed);
  if (!authority || trimmed.size() != parts->scheme.size() + 3 + authority->size()) return {};
  if (parts->scheme != "https" && !(parts->scheme == "http" && isLoopback(parts->host))) return {};
  return trimmed + kPath;
}
