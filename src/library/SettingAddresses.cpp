/*
 * Reads text settings from the shared configuration, with an empty text standing for a missing
 * configuration or key.
 */
#include "src/library/SettingAddresses.hpp"

#include "src/datacenter/DataCenter.hpp"

std::string SettingAddresses::setting(const char* key) {
  const auto& config = DataCenter::sharedDataCenter().configDic();
  if (!config) return {};
  return fnd::json::string(*config, key).value_or("");
}

std::string SettingAddresses::mobileWebSite() {
  // Strips every trailing slash, so "a/b//" gives "a/b" and a path starting with "/" can be
  // appended.
  std::string site = setting(kWebSiteKey);
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site;
}
