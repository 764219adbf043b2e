/*
 * Takes a payment reply apart and checks its signature. The constructor splits the text into
 * fields, then cuts the result field into the signed part and the signature, stopping at the first
 * piece it cannot find and leaving the later members at their defaults. signedItem and
 * verifiesWithPublicKey work only on what the constructor stored.
 */
#include "src/support/NSStringAddition.hpp"
#include "src/shell/AlixPayResult.hpp"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cctype>
#include <map>
#include <memory>

#include "platform/foundation/Files.hpp"

namespace {

// The fields `key={value}` separated by ";", with braces nested inside a value.
std::map<std::string, std::string> fields(const std::string& text) {
  // For "resultStatus={9000};" the value starts at 14 and j stops at 19, one past the closing
  // brace, so the length is 19 - 1 - 14 = 4. A brace that is never closed ends the reading, and
  // the fields found before it are kept. A repeated key keeps its last value.
  std::map<std::string, std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto open = text.find("={", i);
    if (open == std::string::npos) break;
    std::string key = text.substr(i, open - i);
    std::size_t j = open + 2;
    int depth = 1;
    for (; j < text.size() && depth > 0; ++j) {
      if (text[j] == '{')
        ++depth;
      else if (text[j] == '}')
        --depth;
    }
    if (depth != 0) break;
    out[key] = text.substr(open + 2, j - 1 - (open + 2));
    i = j;
    if (i < text.size() && text[i] == ';') ++i;
  }
  return out;
}

std::string unquoted(std::string value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

AlixPayResult::AlixPayResult(const std::string& text) {
  auto all = fields(text);
  if (auto it = all.find("resultStatus"); it != all.end()) {
    const std::string& status = it->second;
    // At most 8 digits, so std::stoi cannot overflow; a sign, a space or a letter gives 0.
    bool digits = !status.empty() && status.size() < 9;
    for (char c : status) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    statusCode_ = digits ? std::stoi(status) : 0;
  }
  if (auto it = all.find("memo"); it != all.end()) statusMessage_ = it->second;
  auto result = all.find("result");
  if (result == all.end()) return;
  const std::string& body = result->second;
  auto signType = body.find("&sign_type=");
  if (signType == std::string::npos) return;
  signString_ = body.substr(0, signType);
  // "&sign_type=" does not match "&sign=", so the search can start at the former.
  auto sign = body.find("&sign=", signType);
  if (sign == std::string::npos) return;
  std::string value = body.substr(sign + 6);
  value = unquoted(value.substr(0, value.find('&')));
  auto decoded = NSStringAddition::URLDecodedString(value);
  if (!decoded) return;
  auto bytes = fnd::base64Decode(*decoded);
  if (bytes.ok() && !bytes->empty()) signature_ = *bytes;
}

std::optional<std::string> AlixPayResult::signedItem(const std::string& name) const {
  // Items are split at "&" and then at their first "=", so a value may contain "=" itself: a="b=c"
  // gives b=c. The first item of that name wins.
  std::size_t from = 0;
  while (from <= signString_.size()) {
    auto amp = signString_.find('&', from);
    std::string item = signString_.substr(from, amp == std::string::npos ? std::string::npos : amp - from);
    auto equals = item.find('=');
    if (equals != std::string::npos && item.substr(0, equals) == name)
      return unquoted(item.substr(equals + 1));
    if (amp == std::string::npos) break;
    from = amp + 1;
  }
  return std::nullopt;
}

bool AlixPayResult::verifiesWithPublicKey(const std::string& publicKeyBase64) const {
  if (!signature_ || publicKeyBase64.empty()) return false;
  auto der = fnd::base64Decode(publicKeyBase64);
  if (!der.ok() || der->empty()) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(der->data());
  std::unique_ptr<EVP_PKEY, PkeyFree> key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size())));
  if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA) return false;
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1) return false;
  // The digest covers the signed part exactly as received, quotes included, so signString_ must
  // not be trimmed or rebuilt.
  if (EVP_DigestVerifyUpdate(ctx.get(), signString_.data(), signString_.size()) != 1) return false;
  // Only 1 means a match; a mismatch gives 0, and other errors may give a negative number.
  return EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char*>(signature_->data()),
                               signature_->size()) == 1;
}
