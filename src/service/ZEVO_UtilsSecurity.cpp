// The keychain store and RSA encryption of ZEVO_Utils.
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/Keychain.hpp"
#include "src/service/ServiceSettings.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/service/ZEVO_Utils.hpp"

namespace {

// The archive of one object: a small JSON document, so that a bare text or number archives too.
std::string archive(const fnd::Json& object) {
  // The object sits under "root", so null, a bare number or an array is archived the same way as
  // an object. The "archiver" text is the mark that unarchive looks for.
  return fnd::json::dump(fnd::Json{{"archiver", "ZEVOKeyedArchive"}, {"version", 1}, {"root", object}});
}

// Undoes archive. A parse error is passed on as it came; a document that parses but lacks the mark
// or "root" gets its own error. The version is not compared.
fnd::Result<fnd::Json> unarchive(const std::string& bytes) {
  auto doc = fnd::json::parse(bytes);
  if (!doc) return doc.error();
  if (!doc->is_object() || !doc->contains("root") ||
      fnd::json::string(*doc, "archiver") != "ZEVOKeyedArchive")
    return fnd::failure(1, "not a keyed archive");
  return (*doc)["root"];
}

struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CtxFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};

// The key is kept on one line, markers included; its body is the base64 of the DER form.
std::unique_ptr<EVP_PKEY, PkeyFree> readPublicKey(const std::string& pem) {
  const std::string begin = "-----BEGIN PUBLIC KEY-----";
  const std::string end = "-----END PUBLIC KEY-----";
  auto b = pem.find(begin);
  auto e = pem.find(end);
  // The end marker has to start at or after the end of the begin marker. Otherwise the unsigned
  // length e - b - begin.size() would wrap round to a huge number.
  if (b == std::string::npos || e == std::string::npos || e < b + begin.size()) return nullptr;
  auto der = fnd::base64Decode(pem.substr(b + begin.size(), e - b - begin.size()));
  if (!der) return nullptr;
  // d2i_PUBKEY moves the pointer it is given, so it gets this separate one; the bytes stay owned
  // by der. It gives null for bytes that are not a public key, and so does this function.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der->data());
  return std::unique_ptr<EVP_PKEY, PkeyFree>(d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size())));
}

}  // namespace

std::optional<std::string> ZEVO_Utils::encodeRSA(const std::string& text) {
  auto key = readPublicKey(ServiceSettings::current().rsaPublicKey);
  if (!key) return std::nullopt;
  std::unique_ptr<EVP_PKEY_CTX, CtxFree> ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
  if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
    return std::nullopt;
  // PKCS#1 v1.5 padding takes at least 11 bytes of each block. A 1024-bit key has a size of 128,
  // which leaves 117 bytes of text per block.
  const std::size_t block = static_cast<std::size_t>(EVP_PKEY_get_size(key.get())) - 11;
  std::string cipher;
  std::size_t at = 0;
  // With 117-byte blocks, a text of 200 bytes goes through as 117 and then 83 bytes, and gives 2 *
  // 128 = 256 bytes of cipher.
  do {  // an empty text still gives one block
    std::size_t n = std::min(block, text.size() - at);
    std::size_t outLen = 0;
    auto in = reinterpret_cast<const unsigned char*>(text.data() + at);
    // Called without an output buffer, EVP_PKEY_encrypt only reports the room it needs. The second
    // call encrypts and sets outLen to the length written, hence the resize.
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &outLen, in, n) <= 0) return std::nullopt;
    std::string out(outLen, '\0');
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &outLen, in, n) <= 0)
      return std::nullopt;
    out.resize(outLen);
    cipher += out;
    at += n;
  } while (at < text.size());
  return fnd::base64Encode(cipher);
}

fnd::Json ZEVO_Utils::getKeychainQuery(const std::string& key) {
  return fnd::Json{
      {"class", "genericPassword"}, {"service", key}, {"account", key}, {"accessible", "afterFirstUnlock"}};
}

void ZEVO_Utils::save(const std::string& key, const fnd::Json& data) {
  // The old item goes first, so that the new archive replaces it under the same key.
  fnd::Keychain::remove(key);
  fnd::Keychain::save(key, archive(data));
}

std::optional<fnd::Json> ZEVO_Utils::load(const std::string& key) {
  auto bytes = fnd::Keychain::load(key);
  // A key with no item is an ordinary case and is not logged; only bytes that do not unarchive
  // are. Callers get nothing in both cases.
  if (!bytes) return std::nullopt;
  auto object = unarchive(*bytes);
  if (!object) {
    ZEVO_API_Log::console("Unarchive of " + key + " failed: " + object.error().message);
    return std::nullopt;
  }
  return std::move(object.value());
}

void ZEVO_Utils::delete_(const std::string& key) {
  fnd::Keychain::remove(key);
}
