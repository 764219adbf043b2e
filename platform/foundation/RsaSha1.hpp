#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fnd {

// RSA signatures with SHA-1 (PKCS #1 v1.5), as payment services sign their orders and results.
// A private key is PEM text or a PKCS #8 PrivateKeyInfo in base64; a public key is PEM text
// or an X.509 SubjectPublicKeyInfo in base64. Keys that are not RSA are refused.

// The signature's bytes; none when the key cannot be read.
std::optional<std::string> rsaSha1Sign(std::string_view data, const std::string& privateKey);
// Whether `signature` (bytes) signs `data` under the public key.
bool rsaSha1Verify(std::string_view data, std::string_view signature, const std::string& publicKey);

}  // namespace fnd
