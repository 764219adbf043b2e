#pragma once

#include <string>

// The addresses the settings, about, help and feedback screens use, all settings of the
// configuration (config.plist): the service's mobile web site (scheme and host, where the help
// pages lie), the feedback mailbox, the address of the mail program's link, the program's page
// in the application store and the product code.
class SettingAddresses {
 public:
  static constexpr const char* kWebSiteKey = "mobilewebsite";
  static constexpr const char* kFeedbackMailboxKey = "feedbackmailbox";
  static constexpr const char* kMailtoKey = "feedbackmailto";
  static constexpr const char* kAppStoreKey = "appstoreurl";
  static constexpr const char* kProductCodeKey = "pcode";

  // The setting's text; "" when absent.
  static std::string setting(const char* key);
  // The web site without a trailing "/".
  static std::string mobileWebSite();
  static std::string feedbackMailbox() { return setting(kFeedbackMailboxKey); }
  static std::string mailtoAddress() { return setting(kMailtoKey); }
  static std::string appStoreUrl() { return setting(kAppStoreKey); }
  static std::string productCode() { return setting(kProductCodeKey); }
};
