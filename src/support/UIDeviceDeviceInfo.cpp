/*
 * Answers questions about the device from the host system, the user defaults and the platform's
 * device object. The machine identifier is the central value: platformType matches it against an
 * ordered rule table, and the display name, processor type and frequency all follow from the type
 * found. Memory and processor figures go through sysconf, disk figures through statvfs, and
 * processor load through /proc/stat. Nothing is cached, so each call asks again, and a value that
 * cannot be read usually comes back as 0 or empty.
 */
#include "src/support/UIDeviceDeviceInfo.hpp"

#include <cstdlib>

#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Device.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/UserDefaults.hpp"

namespace {

using Info = UIDeviceDeviceInfo;

// One line of the identifier table: a text to compare with, how to compare it, and the type it
// stands for.
struct Rule {
  bool whole;  // equals, else begins with
  const char* machine;
  unsigned long type;
};

// The first rule that fits wins, so the bare family prefixes have to stay at the end. "iPhone5,2"
// stops at "iPhone5", while "iPhone9,1" falls through to "iPhone" and is an unknown iPhone. The
// first two phones share the number 1 and differ in type, so they are compared whole.
constexpr Rule kRules[] = {
    {true, "iFPGA", Info::UIDeviceIFPGA},
    {true, "iPhone1,1", Info::UIDevice1GiPhone},
    {true, "iPhone1,2", Info::UIDevice3GiPhone},
    {false, "iPhone2", Info::UIDevice3GSiPhone},
    {false, "iPhone3", Info::UIDevice4iPhone},
    {false, "iPhone4", Info::UIDevice4SiPhone},
    {false, "iPhone5", Info::UIDevice5iPhone},
    {false, "iPod1", Info::UIDevice1GiPod},
    {false, "iPod2", Info::UIDevice2GiPod},
    {false, "iPod3", Info::UIDevice3GiPod},
    {false, "iPod4", Info::UIDevice4GiPod},
    {false, "iPad1", Info::UIDevice1GiPad},
    {false, "iPad2", Info::UIDevice2GiPad},
    {false, "iPad3", Info::UIDevice3GiPad},
    {false, "iPad4", Info::UIDevice4GiPad},
    {false, "AppleTV2", Info::UIDeviceAppleTV2},
    {false, "AppleTV3", Info::UIDeviceAppleTV3},
    {false, "iPhone", Info::UIDeviceUnknowniPhone},
    {false, "iPod", Info::UIDeviceUnknowniPod},
    {false, "iPad", Info::UIDeviceUnknowniPad},
    {false, "AppleTV", Info::UIDeviceUnknownAppleTV},
};

// Indexed directly by platform type, so the order and number of entries must follow the enum from
// 0 to UIDeviceIFPGA. Types 1 and 2 share one name.
const char* const kNames[] = {
    "Unknown iOS device",
    "iPhone Simulator",
    "iPhone Simulator",
    "iPad Simulator",
    "Apple TV Simulator",
    "iPhone 1G",
    "iPhone 3G",
    "iPhone 3GS",
    "iPhone 4",
    "iPhone 4S",
    "iPhone 5",
    "iPod touch 1G",
    "iPod touch 2G",
    "iPod touch 3G",
    "iPod touch 4G",
    "iPad 1G",
    "iPad 2G",
    "iPad 3G",
    "iPad 4G",
    "Apple TV 2G",
    "Apple TV 3G",
    "Apple TV 4G",
    "Unknown iPhone",
    "Unknown iPod",
    "Unknown iPad",
    "Unknown Apple TV",
    "iFPGA",
};

bool beginsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A non-empty "machine" in the profile overrides the host's own identifier. An absent or empty one
// falls back to the host.
std::string machineIdentifier() {
  if (auto profile = fnd::UserDefaults::standard().object("DeviceProfile")) {
    if (auto machine = fnd::json::string(*profile, "machine"); machine && !machine->empty()) return *machine;
  }
  return fnd::Device::machine();
}

// sysconf reports failure or an undefined limit as -1; that becomes 0 here, so it never turns into
// a huge unsigned number.
std::uint64_t sysconfValue(int name) {
  const long value = ::sysconf(name);
  return value > 0 ? static_cast<std::uint64_t>(value) : 0;
}

struct DiskSpace {
  std::int64_t free = 0, total = 0;
};

DiskSpace diskSpace() {
  struct statvfs s {};
  if (::statvfs(fnd::AppHome::home().c_str(), &s) != 0) return {};
  // f_bavail counts the blocks open to ordinary users, which can be fewer than all free blocks.
  // Both counts are in units of f_frsize, and are widened before multiplying so large disks do not
  // overflow a narrower type.
  return {static_cast<std::int64_t>(s.f_bavail) * static_cast<std::int64_t>(s.f_frsize),
          static_cast<std::int64_t>(s.f_blocks) * static_cast<std::int64_t>(s.f_frsize)};
}

}  // namespace

std::string UIDeviceDeviceInfo::getSysInfoByName(const std::string& name) {
  if (name == "hw.machine") return machineIdentifier();
  if (name == "kern.hostname") return fnd::Device::name();
  // The remaining names are answered from one uname call; its failure gives an empty text for
  // them.
  struct utsname u {};
  if (::uname(&u) != 0) return {};
  if (name == "kern.ostype") return u.sysname;
  if (name == "kern.osrelease") return u.release;
  if (name == "kern.version") return u.version;
  return {};
}

std::string UIDeviceDeviceInfo::platform() {
  return getSysInfoByName("hw.machine");
}

unsigned long UIDeviceDeviceInfo::platformType() {
  const std::string machine = platform();
  for (const Rule& rule : kRules) {
    if (rule.whole ? machine == rule.machine : beginsWith(machine, rule.machine)) return rule.type;
  }
  // Reached when no rule fits. "i386" and "i686" both end in "86", but "x86_64" does not and needs
  // its own test.
  if (endsWith(machine, "86") || machine == "x86_64") {
    // A host machine has no phone or tablet identifier, so the screen's width decides: 767 is a
    // phone, 768 a tablet.
    return fnd::Device::screen().width < 768 ? UIDeviceiPhoneSimulatoriPhone : UIDeviceiPhoneSimulatoriPad;
  }
  return UIDeviceUnknown;
}

std::string UIDeviceDeviceInfo::platformInfo() {
  const unsigned long type = platformType();
  // The bound keeps the index inside kNames.
  return type <= UIDeviceIFPGA ? kNames[type] : kNames[UIDeviceUnknown];
}

std::uint64_t UIDeviceDeviceInfo::getSysInfo(unsigned int typeSpecifier) {
  switch (typeSpecifier) {
    case 3:
      return sysconfValue(_SC_NPROCESSORS_CONF);
    case 5:
    case 24:
      // Pages times page size. If either cannot be read, the product is 0, which is also the
      // answer for an unavailable value.
      return sysconfValue(_SC_PHYS_PAGES) * sysconfValue(_SC_PAGESIZE);
    case 7:
      return sysconfValue(_SC_PAGESIZE);
    case 25:
      return sysconfValue(_SC_NPROCESSORS_ONLN);
    default:
      return 0;
  }
}

std::string UIDeviceDeviceInfo::cpuType() {
  switch (platformType()) {
    case UIDevice3GiPhone:
      return "ARM11";
    case UIDevice3GSiPhone:
      return "ARM Cortex A8";
    case UIDevice4iPhone:
    case UIDevice4GiPod:
      return "Apple A4";
    case UIDevice4SiPhone:
      return "Apple A5 Double Core";
    default:
      return "Unknown CPU type";
  }
}

std::string UIDeviceDeviceInfo::cpuFrequency() {
  switch (platformType()) {
    case UIDevice3GiPhone:
      return "412MHz";
    case UIDevice3GSiPhone:
      return "600MHz";
    case UIDevice4iPhone:
      return "1GMHz";
    case UIDevice4SiPhone:
    case UIDevice4GiPod:
      return "800MHz";
    default:
      return "Unknown CPU frequency";
  }
}

unsigned long UIDeviceDeviceInfo::cpuCount() {
  return getSysInfo(3);
}

std::vector<float> UIDeviceDeviceInfo::cpuUsage() {
  unsigned long count = cpuCount();
  // An unknown processor count still lets one line be read.
  if (count == 0) count = 1;
  std::ifstream stat("/proc/stat");
  std::vector<float> usage;
  std::string line;
  // Stops at the configured number of processors. The list can be shorter than that, since a
  // processor that is offline may have no line.
  while (usage.size() < count && std::getline(stat, line)) {
    // "cpuN user nice system idle ..." for each processor, after the "cpu" line of them all.
    if (!beginsWith(line, "cpu") || line.size() < 4 || line[3] < '0' || line[3] > '9') continue;
    // Starts at the first blank, which skips the processor's name whatever its number of digits.
    std::istringstream fields(line.substr(line.find(' ')));
    unsigned long long user = 0, nice = 0, system = 0, idle = 0;
    if (!(fields >> user >> nice >> system >> idle)) break;
    const double busy = static_cast<double>(user + system + nice);
    const double all = busy + static_cast<double>(idle);
    // Busy time is user, nice and system; the fields after idle are not counted. Ticks of 30, 0,
    // 20 and 50 give 50 of 100, or 50 percent. A line of zeros gives 0 and avoids the division.
    usage.push_back(all > 0 ? static_cast<float>(busy / all * 100.0) : 0.0f);
  }
  if (usage.empty()) std::fputs("Error!\n", stderr);
  return usage;
}

std::uint64_t UIDeviceDeviceInfo::totalMemoryBytes() {
  return getSysInfo(5);
}

std::uint64_t UIDeviceDeviceInfo::freeMemoryBytes() {
  const std::uint64_t pages = sysconfValue(_SC_AVPHYS_PAGES), pageSize = sysconfValue(_SC_PAGESIZE);
  if (pages == 0 || pageSize == 0) {
    std::fputs("Failed to fetch vm statistics\n", stderr);
    return 0;
  }
  return pages * pageSize;
}

std::int64_t UIDeviceDeviceInfo::freeDiskSpaceBytes() {
  return diskSpace().free;
}

std::int64_t UIDeviceDeviceInfo::totalDiskSpaceBytes() {
  return diskSpace().total;
}

bool UIDeviceDeviceInfo::isIphone5OriPod5() {
  const fnd::ScreenSize screen = fnd::Device::screen();
  // Height in points times scale gives pixels: 568 at scale 2 is 1136 and passes, 480 at scale 2
  // is exactly 960 and does not.
  return screen.height * screen.scale > 960;
}

std::string UIDeviceDeviceInfo::deviceVersion() {
  return platform();
}

std::string UIDeviceDeviceInfo::systemVersion() {
  return fnd::Device::systemVersion();
}

bool UIDeviceDeviceInfo::systemVersionAtLeast(double major) {
  // strtod stops at the second dot, so "7.1.2" is compared as 7.1. A text without a leading number
  // counts as 0.
  return std::strtod(systemVersion().c_str(), nullptr) >= major;
}

bool UIDeviceDeviceInfo::isIpad() {
  return beginsWith(fnd::Device::model(), "iPad");
}

bool UIDeviceDeviceInfo::isIphone() {
  // Everything that is not an iPad counts as an iPhone, an iPod or a simulator included.
  return !isIpad();
}

bool UIDeviceDeviceInfo::hasCamera() {
  std::error_code ec;
  // Looks for a character device named video*, as Linux names its capture devices. If /dev cannot
  // be opened, the error code form leaves the loop empty and the answer is false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
    if (beginsWith(entry.path().filename().string(), "video") && entry.is_character_file(ec)) return true;
  }
  return false;
}

std::string UIDeviceDeviceInfo::deviceModel() {
  return fnd::Device::model();
}

std::optional<std::string> UIDeviceDeviceInfo::userPreferLanguages() {
  auto languages = fnd::UserDefaults::standard().object("AppleLanguages");
  // The type and emptiness tests have to come before front(), which needs a filled array.
  if (!languages || !languages->is_array() || languages->empty() || !languages->front().is_string()) {
    return std::nullopt;
  }
  return languages->front().get<std::string>();
}
