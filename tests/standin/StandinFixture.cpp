#include "tests/standin/StandinFixture.hpp"

#include <openssl/evp.h>

#include <fstream>

#include "tests/support/AppTest.hpp"

namespace standin_test {
void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void StandinFixture::SetUp() {
  data_ = zt::makeTempDir("standin-data");
  writeText(data_ / "index/pages/home.json",
            R"({"areaName":"测试首页","data":[{"index":0,"path":"/pages/a.json"}]})");
  writeText(data_ / "images/digits.bin", "0123456789");
  writeText(data_ / "secret.json", R"({"secret":true})");
  server_ = std::make_unique<standin::StandinServer>(standin::Settings{kAppId, kSecret, "|", kWechatAppId, kWechatSecret,
                                                                          kWechatPartnerId}, data_);
  auto started = server_->start(0);
  ASSERT_TRUE(started) << started.error().message;
  // Built after start(0), because the port is known only then.
  client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
  client_->set_read_timeout(5, 0);
}

void StandinFixture::TearDown() {
  client_.reset();
  // The server stops before its folder is removed. It may be null here, since TearDown also runs
  // after a failed SetUp.
  if (server_) server_->stop();
  std::error_code ec;
  fs::remove_all(data_, ec);
}

std::string md5(const std::string& text) {
  unsigned char digest[16];
  std::size_t length = 0;
  EVP_Q_digest(nullptr, "MD5", nullptr, text.data(), text.size(), digest, &length);
  // Two digits for each of 16 bytes, plus the terminator snprintf writes.
  char hex[33];
  for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
  return std::string(hex, 32);
}

std::string signOf(const std::string& sortedItems, const std::string& time, const std::string& secret) {
  return md5(sortedItems + "&time=" + time + "&" + secret);
}

std::string signedTarget(const std::string& path, const std::string& wireQuery,
                         const std::string& sortedItems, const std::string& time) {
  // An empty query adds no "&", which would count as an empty item.
  std::string query = wireQuery.empty() ? "" : wireQuery + "&";
  return path + "?" + query + "time=" + time + "&sign=" + signOf(sortedItems, time);
}

// The HTTP status is not looked at; callers judge the body alone.
fnd::Json StandinFixture::getJson(const std::string& target) {
  auto res = client_->Get(target);
  if (!res) return fnd::Json::object();
  auto parsed = fnd::json::parse(res->body);
  return parsed ? *parsed : fnd::Json::object();
}

}  // namespace standin_test
