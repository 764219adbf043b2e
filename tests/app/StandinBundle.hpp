#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/foundation/PropertyList.hpp"
#include "tests/support/AppTest.hpp"
#include "tools/standin/StandinServer.hpp"

namespace zt {

// Starts a stand-in on a free port with the project's data and answers a copy of the built
// bundle whose configuration names it and trusts its payment key; the caller then uses the bundle. Empty
// (with a test failure) when either step fails.
inline std::filesystem::path startStandinWithBundle(std::unique_ptr<standin::StandinServer>& server) {
  namespace fs = std::filesystem;
  auto settings = standin::Settings::load(builtBundle() / "config.plist");
  EXPECT_TRUE(settings.ok());
  if (!settings.ok()) return {};
  server =
      std::make_unique<standin::StandinServer>(*settings, fs::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
  EXPECT_TRUE(server->start(0).ok());
  fs::path bundle = makeTempDir("zevo-bundle");
  fs::copy(builtBundle(), bundle, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  auto config = fnd::plist::readFile(bundle / "config.plist");
  EXPECT_TRUE(config.ok());
  if (!config.ok()) return {};
  (*config)["netserver"] = server->baseUrl();
  (*config)["agreementbase"] = server->baseUrl();
  (*config)["wechatapihost"] = server->baseUrl();
  (*config)["alipaynotifyhost"] = server->baseUrl().substr(std::string("http://").size());
  config->update(standinBundleSettings());
  EXPECT_TRUE(fnd::plist::writeFile(bundle / "config.plist", *config).ok());
  return bundle;
}

}  // namespace zt
