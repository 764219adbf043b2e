#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/Json.hpp"
#include "tools/standin/StandinServer.hpp"

namespace standin_test {

namespace fs = std::filesystem;

// A stand-in on a free port with settings of its own and a small data folder:
//   index/pages/home.json   a page
//   images/digits.bin       "0123456789"
//   secret.json             beside the index folder, never to be served through it
// The expected signatures are computed here from hand-sorted texts, not by the stand-in's code.
inline constexpr const char* kAppId = "test-app";
inline constexpr const char* kSecret = "t0p-s3cret";
inline constexpr const char* kTime = "20240102030405";
inline constexpr const char* kWechatAppId = "wx1234567890abcdef";
inline constexpr const char* kWechatSecret = "00112233445566778899aabbccddeeff";
inline constexpr const char* kWechatPartnerId = "ffeeddccbbaa99887766554433221100";

std::string md5(const std::string& text);
// Writes the file, making its folders.
void writeText(const fs::path& path, const std::string& text);
// The sign of a request whose items, sorted, read `sortedItems` (already joined by "&").
std::string signOf(const std::string& sortedItems, const std::string& time = kTime,
                   const std::string& secret = kSecret);
// path + "?" + wireQuery + "&time=" + time + "&sign=" + signOf(sortedItems, time).
std::string signedTarget(const std::string& path, const std::string& wireQuery,
                         const std::string& sortedItems, const std::string& time = kTime);

class StandinFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // GETs the target and parses the reply object (an empty object when it does not parse).
  fnd::Json getJson(const std::string& target);

  fs::path data_;
  std::unique_ptr<standin::StandinServer> server_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace standin_test
