#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <string>

#include "platform/foundation/Files.hpp"
#include "tests/support/AppTest.hpp"

namespace zt {

// Checks a signature of an order with OpenSSL directly, under the merchant's public key from the
// fixtures. The signature is as the order carries it: base64 with its other characters as %XX.
inline bool opensslVerifies(const std::string& text, const std::string& escapedSignature) {
  std::string base64;
  for (std::size_t i = 0; i < escapedSignature.size(); ++i) {
    if (escapedSignature[i] == '%') {
      base64 += static_cast<char>(std::stoi(escapedSignature.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      base64 += escapedSignature[i];
    }
  }
  auto signature = fnd::base64Decode(base64);
  auto pem = fnd::readFile(zt::fixture("payment/merchant_public.pem"));
  if (!signature.ok() || !pem) return false;
  BIO* bio = BIO_new_mem_buf(pem->data(), static_cast<int>(pem->size()));
  EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  const bool ok = key && EVP_DigestVerifyInit(context, nullptr, EVP_sha1(), nullptr, key) == 1 &&
                  EVP_DigestVerifyUpdate(context, text.data(), text.size()) == 1 &&
                  EVP_DigestVerifyFinal(context, reinterpret_cast<const unsigned char*>(signature->data()),
                                        signature->size()) == 1;
  EVP_MD_CTX_free(context);
  EVP_PKEY_free(key);
  return ok;
}

}  // namespace zt
