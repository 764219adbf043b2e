// Feeds arbitrary bytes as the configuration files that ship beside the client (config.plist
// and the channel file) and reads them as start-up does.
#include "platform/foundation/Files.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/service/ServiceSettings.hpp"
#include "tests/fuzz/FuzzHome.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static fuzz::FuzzHome home;
  const std::string data(fuzz::text(bytes, size));
  const auto plist = home.bundle / "config.plist";
  const auto channel = home.bundle / "resourcechanel.dat";
  if (!fnd::writeFileAtomic(plist, data) || !fnd::writeFileAtomic(channel, data)) std::abort();

  (void)fnd::plist::readFile(plist);
  DataCenter::resetSharedDataCenter();
  const auto& config = DataCenter::sharedDataCenter().configDic();
  if (config) {
    if (!config->is_object()) std::abort();
    ServiceSettings settings = ServiceSettings::fromConfig(*config);
    (void)settings.defaultServerUrl.size();
    (void)DataCenter::sharedDataCenter().signWithURL("http://h/p?a=1");
  }
  return 0;
}
