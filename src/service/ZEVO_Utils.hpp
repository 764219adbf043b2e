#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/Result.hpp"
#include "src/service/ServiceError.hpp"

// Signing, login key, URL normalisation and encoding, MD5, time stamps and reply parsing for the
// service client, plus a small keychain store, a message alert and RSA encryption of text.
class ZEVO_Utils {
 public:
  // Adds "time" and "sign" to the URL: sign is the MD5 of the sorted items (query items and
  // key=value of every parameter, raw), "&time=" and the time stamp, "&" and the secret.
  static std::string urlParamsMd5(const std::string& url, const ServiceParams& paras,
                                  const std::string& secret);
  // MD5 of second + separator + first + separator + time stamp.
  static std::string loginKeyss(const std::string& first, const std::string& second);
  // Now as "yyyyMMddHHmmss" in Asia/Shanghai.
  static std::string getTimeStr();
  static std::string MD5EncodedString(const std::string& bytes);
  // Percent-encodes every byte but ASCII letters, digits and "-._~".
  static std::string URLEncodedStringWithString(const std::string& text);
  // Collapses every run of "/" after the scheme's "://"; fails on a text without "://".
  static fnd::Result<std::string> checkUrl(const std::string& url);
  // An object or an array; nothing for absent bytes or a parse error.
  static std::optional<fnd::Json> JSONObjectFromData(const std::optional<std::string>& data);
  // Now cut to whole seconds.
  static fnd::TimePoint BeijingTime();

  // An alert with an empty title, the text and one button "确定". The interface layer installs
  // the presenter; until it does, the text goes to the console.
  using AlertPresenter =
      std::function<void(const std::string& title, const std::string& message, const std::string& button)>;
  static void showMessage(const std::string& text);
  static void setAlertPresenter(AlertPresenter presenter);

  // Base64 of the text encrypted with the service's RSA public key (PKCS#1 v1.5, in blocks of
  // the key size less 11 bytes); nothing when the key does not read.
  static std::optional<std::string> encodeRSA(const std::string& text);

  // The keychain store: one generic-password item per key, holding an archive of the object.
  static fnd::Json getKeychainQuery(const std::string& key);
  static void save(const std::string& key, const fnd::Json& data);
  static std::optional<fnd::Json> load(const std::string& key);
  static void delete_(const std::string& key);
};
