#pragma once

#include <optional>
#include <string>

// A payment service's result, read from the text it returns:
//   resultStatus={9000};memo={...};result={<signed part>&sign_type="RSA"&sign="<signature>"}
// The status code is 0 when the text cannot be read. For a paid result, `signString` is the
// part of the result before "&sign_type=" and `signature` the signature's bytes (the base64
// text, possibly percent-encoded, decoded).
class AlixPayResult {
 public:
  static constexpr int kPaid = 9000;
  // The configuration setting with the payment service's public key: a 1024-bit RSA key as an
  // X.509 SubjectPublicKeyInfo in base64 on one line.
  static constexpr const char* kPublicKeySetting = "alipaypublickey";
  // The configuration setting with the URL scheme the payment service returns through.
  static constexpr const char* kReturnSchemeSetting = "alipayscheme";

  explicit AlixPayResult(const std::string& text);

  int statusCode() const { return statusCode_; }
  const std::string& statusMessage() const { return statusMessage_; }
  const std::string& signString() const { return signString_; }
  const std::optional<std::string>& signature() const { return signature_; }
  // A `name="value"` item of the signed part (quotes taken off); none when it is not there.
  std::optional<std::string> signedItem(const std::string& name) const;

  // Whether the signature is the payment service's (RSA PKCS #1 v1.5 with SHA-1 over the
  // signed part) under the key given in base64; NO for a result without a signature.
  bool verifiesWithPublicKey(const std::string& publicKeyBase64) const;

 private:
  int statusCode_ = 0;
  std::string statusMessage_;
  std::string signString_;
  std::optional<std::string> signature_;
};
