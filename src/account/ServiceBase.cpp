#include "src/account/ServiceBase.hpp"

#include "platform/foundation/UrlParts.hpp"

namespace {

bool isThisDevice(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

std::string ServiceBase::checked(const std::string& base) {
  std::string trimmed = base;
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
  auto parts = fnd::UrlParts::parse(trimmed);
  if (!parts || parts->hasUserInfo) return {};
  // The base names a host, nothing more: a path, query or fragment would move the pages.
  auto authority = fnd::UrlParts::rawAuthority(trimmed);
  if (!authority || trimmed.size() != parts->scheme.size() + 3 + authority->size()) return {};
  if (parts->scheme != "https" && !(parts->scheme == "http" && isThisDevice(parts->host))) return {};
  return trimmed;
}
