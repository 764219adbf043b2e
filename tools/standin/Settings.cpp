/*
 * Reads the settings from a property list and refuses the file when a required text is missing,
 * while optional ones may stay empty.
 */
#include "tools/standin/Settings.hpp"

#include "platform/foundation/PropertyList.hpp"

namespace standin {

fnd::Result<Settings> Settings::load(const std::filesystem::path& configPlist) {
  auto parsed = fnd::plist::readFile(configPlist);
  if (!parsed) return fnd::failure(1, configPlist.string() + ": " + parsed.error().message);
  if (!parsed->is_object()) return fnd::failure(1, configPlist.string() + ": not a dictionary");
  const fnd::Json& dict = *parsed;
  // An absent key and a value that is not a string both give an empty string, so they fail alike
  // below.
  auto text = [&](const char* key) -> std::string {
    auto it = dict.find(key);
    return it != dict.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  Settings s{text("appid"), text("appsecret"), text("loginkeyseparator")};
  for (auto [key, value] : {std::pair{"appid", &s.appId},
                            {"appsecret", &s.appSecret},
                            {"loginkeyseparator", &s.loginKeySeparator}}) {
    // Stops at the first empty value, so the message names one key.
    if (value->empty()) return fnd::failure(1, configPlist.string() + ": no text under " + key);
  }
  s.wechatAppId = text("wechatappid");
  s.wechatSecret = text("wechatappsecret");
  s.wechatPartnerId = text("wechatpartnerid");
  return s;
}

}  // namespace standin
