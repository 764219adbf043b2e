/*
 * Signs and verifies data with RSA over SHA-1 through OpenSSL's EVP interface. Each call turns the
 * key text into an EVP_PKEY, from PEM or from base64 DER, and drops it at the end; nothing is
 * cached between calls. Any failure, from unreadable key text to an error in the library, ends in
 * an empty optional when signing and in false when verifying.
 */
#include "platform/foundation/RsaSha1.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

#include "platform/foundation/Files.hpp"

namespace fnd {
namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct Pkcs8Free {
  void operator()(PKCS8_PRIV_KEY_INFO* info) const { PKCS8_PRIV_KEY_INFO_free(info); }
};
using Key = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Looks for the marker anywhere, so text or blank lines ahead of the PEM block do no harm.
bool isPem(const std::string& text) { return text.find("-----BEGIN") != std::string::npos; }

// The BIO reads the string's own bytes without copying them, so the text must outlive it.
std::unique_ptr<BIO, BioFree> memory(const std::string& text) {
  return std::unique_ptr<BIO, BioFree>(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

// Passes a null key through and frees one of another type. RSA-PSS keys have an id of their own
// and are refused too.
Key rsaOnly(Key key) {
  if (key && EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA) key.reset();
  return key;
}

Key privateKeyOf(const std::string& text) {
  if (text.empty()) return nullptr;
  if (isPem(text)) {
    auto bio = memory(text);
    return rsaOnly(Key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr));
  }
  auto der = base64Decode(text);
  if (!der.ok() || der->empty()) return nullptr;
  // The d2i call advances the pointer it is given, so it gets a separate one.
  const auto* p = reinterpret_cast<const unsigned char*>(der->data());
  // DER is read only as PKCS #8; a bare PKCS #1 RSAPrivateKey in base64 gives null.
  std::unique_ptr<PKCS8_PRIV_KEY_INFO, Pkcs8Free> info(
      d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, static_cast<long>(der->size())));
  return rsaOnly(Key(info ? EVP_PKCS82PKEY(info.get()) : nullptr));
}

Key publicKeyOf(const std::string& text) {
  if (text.empty()) return nullptr;
  if (isPem(text)) {
    auto bio = memory(text);
    return rsaOnly(Key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr));
  }
  auto der = base64Decode(text);
  if (!der.ok() || der->empty()) return nullptr;
  const auto* p = reinterpret_cast<const unsigned char*>(der->data());
  return rsaOnly(Key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size()))));
}

}  // namespace

std::optional<std::string> rsaSha1Sign(std::string_view data, const std::string& privateKey) {
  Key key = privateKeyOf(privateKey);
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> context(EVP_MD_CTX_new());
  std::size_t length = 0;
  // The last call, with a null buffer, only asks for the greatest signature size: 256 bytes for a
  // 2048-bit key.
  if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1 ||
      EVP_DigestSignUpdate(context.get(), data.data(), data.size()) != 1 ||
      EVP_DigestSignFinal(context.get(), nullptr, &length) != 1)
    return std::nullopt;
  std::string signature(length, '\0');
  if (EVP_DigestSignFinal(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length) != 1)
    return std::nullopt;
  // The second final call sets length to the bytes really written, which may be fewer than the
  // size asked for.
  signature.resize(length);
  return signature;
}

bool rsaSha1Verify(std::string_view data, std::string_view signature, const std::string& publicKey) {
  Key key = publicKeyOf(publicKey);
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> context(EVP_MD_CTX_new());
  if (!key || !context || signature.empty() ||
      EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1 ||
      EVP_DigestVerifyUpdate(context.get(), data.data(), data.size()) != 1)
    return false;
  // The result is 1 for a match, 0 for a mismatch and possibly negative for an error, so it must
  // be compared with 1 and not taken as a truth value.
  return EVP_DigestVerifyFinal(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                               signature.size()) == 1;
}

}  // namespace fnd
