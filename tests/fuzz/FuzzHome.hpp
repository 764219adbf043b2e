#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/UserDefaults.hpp"

namespace fuzz {

// A home of its own for a fuzz target, removed at exit, with the image host set and the clock
// stopped at 2015-03-02 20:30:00 in Shanghai. The bundle is an empty folder of the home unless
// the target fills it.
struct FuzzHome {
  FuzzHome() {
    std::string templ = (std::filesystem::temp_directory_path() / "zevo-fuzz-XXXXXX").string();
    if (!::mkdtemp(templ.data())) std::abort();
    home = templ;
    bundle = home / "bundle";
    std::filesystem::create_directories(bundle);
    fnd::AppHome::setUp(home, bundle);
    fnd::UserDefaults::standard().setString("ZEVO4G_img", "http://img.zevo.test/");
    fnd::Clock::useManual(1425299400.0);
  }
  ~FuzzHome() {
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }
  std::filesystem::path home;
  std::filesystem::path bundle;
};

inline std::string_view text(const std::uint8_t* bytes, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(bytes), size);
}

// The bytes as a reply's JSON value, when they are one.
inline std::optional<fnd::Json> json(const std::uint8_t* bytes, std::size_t size) {
  auto parsed = fnd::json::parseLenient(text(bytes, size));
  if (!parsed) return std::nullopt;
  return std::move(*parsed);
}

}  // namespace fuzz
