/*
 * Checks the helpers that format file sizes, report facts about the app and device, store objects
 * in the keychain and encrypt text with a public key. Each test calls them directly and compares
 * the result with a fixed value or with what the platform classes report. The encryption test
 * swaps the key in the shared service settings for one it generates, so that it holds the private
 * half and can read the result back.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Device.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/Keychain.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "src/service/ServiceSettings.hpp"
#include "src/service/ZEVO_GetAppInfo.hpp"
#include "src/service/ZEVO_Utils.hpp"
#include "tests/support/AppTest.hpp"

namespace {

class AppInfoTest : public zt::AppTest {};

// Units change at powers of 1024. 1048575 is one byte short of the next unit, so it stays in K and
// rounds up to "1024.00K", which reads back as 1048576: the round trip can lose what the two
// decimals drop.
TEST_F(AppInfoTest, FileSizesGoBothWays) {
  const std::vector<std::pair<double, std::string>> toText = {
      {0, "0.00B"},    {1023, "1023.00B"},    {1024, "1.00K"},
      {1536, "1.50K"}, {1048575, "1024.00K"}, {1048576, "1.00M"},
  };
  for (const auto& [n, text] : toText) EXPECT_EQ(ZEVO_GetAppInfo::getFileSizeString(n), text) << n;

  const std::vector<std::pair<std::optional<std::string>, double>> toNumber = {
      {"1.50M", 1572864},
      {"2K", 2048},
      {"12B", 12},
      {"7", 7},
      {"abc", 0},
      {std::nullopt, 0},
      {"1.00M", 1048576},
      {"1024.00K", 1048576},
      // a unit letter at index 1000 or beyond does not count
      {std::string(1000, ' ') + "5M", 5},
  };
  for (const auto& [text, n] : toNumber) EXPECT_DOUBLE_EQ(ZEVO_GetAppInfo::getFileSizeNumber(text), n);
}

TEST_F(AppInfoTest, BundleAndDeviceFacts) {
  EXPECT_EQ(ZEVO_GetAppInfo::getAppVersion(), "2.0.0.1");
  EXPECT_EQ(ZEVO_GetAppInfo::getAppShortVersion(), "2.0.0");
  EXPECT_EQ(ZEVO_GetAppInfo::getAppName(), "Zevo视频");
  EXPECT_EQ(ZEVO_GetAppInfo::getProperty("CFBundleIdentifier"), "cn.zevo.phone");
  EXPECT_TRUE(ZEVO_GetAppInfo::getProperty("NoSuchKey").is_null());
  EXPECT_EQ(ZEVO_GetAppInfo::getDocumentsPath(), (home() / "Documents").string());
  EXPECT_EQ(ZEVO_GetAppInfo::getDeviceNameAndGeneration(), fnd::Device::machine());
  EXPECT_EQ(ZEVO_GetAppInfo::getIMSI(), "null");
  EXPECT_EQ(ZEVO_GetAppInfo::getUUID(), fnd::Device::identifier());
}

TEST_F(AppInfoTest, KeychainStoreKeepsObjectsApartFromTheDefaults) {
  ZEVO_Utils::save("USER_INFO_KEYCHAIN_KEY", "pw-1");
  // A second save under the same key replaces the first instead of failing or adding another item.
  ZEVO_Utils::save("USER_INFO_KEYCHAIN_KEY", "pw-2");
  ZEVO_Utils::save("other", fnd::Json{{"a", 1}});
  EXPECT_EQ(ZEVO_Utils::load("USER_INFO_KEYCHAIN_KEY"), fnd::Json("pw-2"));
  EXPECT_EQ(ZEVO_Utils::load("other"), (fnd::Json{{"a", 1}}));
  EXPECT_FALSE(fnd::UserDefaults::standard().has("USER_INFO_KEYCHAIN_KEY"));
  ZEVO_Utils::delete_("USER_INFO_KEYCHAIN_KEY");
  EXPECT_FALSE(ZEVO_Utils::load("USER_INFO_KEYCHAIN_KEY"));
  EXPECT_TRUE(ZEVO_Utils::load("other"));
  EXPECT_EQ(ZEVO_Utils::getKeychainQuery("k")["account"], "k");

  // An item that is not an archive reads as none, with a console line.
  fnd::Keychain::save("broken", "not an archive");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ZEVO_Utils::load("broken"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Unarchive of broken failed: "), std::string::npos);
}

// Lets a `unique_ptr` free the key even when an assertion ends the test early.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};

std::string oneLinePublicKey(EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, key);
  char* data = nullptr;
  long n = BIO_get_mem_data(bio, &data);
  // The text is copied before the BIO is freed, because `data` points into the BIO's own memory.
  std::string pem(data, static_cast<std::size_t>(n));
  BIO_free(bio);
  // Dropping the line breaks gives the one-line form used in the settings, which the encryption
  // has to accept although PEM normally has breaks.
  std::erase(pem, '\n');
  return pem;
}

// Takes a single block of the key's size; longer ciphertext must be split by the caller. The first
// decrypt call just asks for the buffer size, and the second sets `n` to the real length, which is
// shorter once the padding is gone.
std::string decrypt(EVP_PKEY* key, const std::string& block) {
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
  EVP_PKEY_decrypt_init(ctx);
  EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
  std::size_t n = 0;
  auto in = reinterpret_cast<const unsigned char*>(block.data());
  EVP_PKEY_decrypt(ctx, nullptr, &n, in, block.size());
  std::string out(n, '\0');
  EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &n, in, block.size());
  out.resize(n);
  EVP_PKEY_CTX_free(ctx);
  return out;
}

TEST_F(AppInfoTest, RsaEncryptionUsesTheConfiguredPublicKey) {
  // The shipped key: a 1024-bit public key on one line, 266 characters.
  const std::string shipped = ServiceSettings::current().rsaPublicKey;
  EXPECT_EQ(shipped.size(), 266u);
  auto withShipped = ZEVO_Utils::encodeRSA("13800138000");
  ASSERT_TRUE(withShipped);
  EXPECT_EQ(fnd::base64Decode(*withShipped)->size(), 128u);

  // With a key of the test's own, the text comes back in blocks of at most 117 bytes.
  std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_RSA_gen(1024));
  ASSERT_TRUE(key);
  ServiceSettings settings = ServiceSettings::current();
  settings.rsaPublicKey = oneLinePublicKey(key.get());
  ASSERT_EQ(settings.rsaPublicKey.size(), 266u);
  ServiceSettings::setCurrent(settings);
  // PKCS#1 padding takes at least 11 of a block's 128 bytes, leaving 117. The 200 bytes are
  // therefore split into 117 and 83, which gives two blocks and 256 bytes of ciphertext.
  const std::string text(200, 'x');
  auto cipher = fnd::base64Decode(*ZEVO_Utils::encodeRSA(text));
  ASSERT_TRUE(cipher);
  ASSERT_EQ(cipher->size(), 256u);
  EXPECT_EQ(decrypt(key.get(), cipher->substr(0, 128)) + decrypt(key.get(), cipher->substr(128)), text);

  // The markers are in order but the body is not a usable key, so the call has to return nothing
  // rather than crash.
  settings.rsaPublicKey = "-----BEGIN PUBLIC KEY-----bm90IGEga2V5-----END PUBLIC KEY-----";
  ServiceSettings::setCurrent(settings);
  EXPECT_FALSE(ZEVO_Utils::encodeRSA("x"));
}

}  // namespace
