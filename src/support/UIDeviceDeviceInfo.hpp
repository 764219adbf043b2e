#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Facts about the hardware and the system. Linux answers what it knows (uname, sysconf,
// /proc/stat, statvfs); the rest comes from the device profile (the user-defaults dictionary
// "DeviceProfile"), whose "machine" names the phone's hardware identifier (iPhone5,2) when the
// host stands in for one. Without it the machine is the host's own, a simulator on x86.
class UIDeviceDeviceInfo {
 public:
  // Platform types of platformType().
  enum : unsigned long {
    UIDeviceUnknown = 0,
    UIDeviceiPhoneSimulator = 1,
    UIDeviceiPhoneSimulatoriPhone = 2,
    UIDeviceiPhoneSimulatoriPad = 3,
    UIDeviceAppleTVSimulator = 4,
    UIDevice1GiPhone = 5,
    UIDevice3GiPhone = 6,
    UIDevice3GSiPhone = 7,
    UIDevice4iPhone = 8,
    UIDevice4SiPhone = 9,
    UIDevice5iPhone = 10,
    UIDevice1GiPod = 11,
    UIDevice2GiPod = 12,
    UIDevice3GiPod = 13,
    UIDevice4GiPod = 14,
    UIDevice1GiPad = 15,
    UIDevice2GiPad = 16,
    UIDevice3GiPad = 17,
    UIDevice4GiPad = 18,
    UIDeviceAppleTV2 = 19,
    UIDeviceAppleTV3 = 20,
    UIDeviceAppleTV4 = 21,
    UIDeviceUnknowniPhone = 22,
    UIDeviceUnknowniPod = 23,
    UIDeviceUnknowniPad = 24,
    UIDeviceUnknownAppleTV = 25,
    UIDeviceIFPGA = 26,
  };

  // Operations on the one device.
  // A system value by name: "hw.machine", "kern.hostname", "kern.ostype", "kern.osrelease",
  // "kern.version"; an empty text for any other.
  static std::string getSysInfoByName(const std::string& name);
  static std::string platform();  // the machine identifier
  static unsigned long platformType();
  static std::string platformInfo();
  // A hardware value by its number: 3 processors, 5 and 24 physical memory, 7 page size,
  // 25 processors online; 0 for a value this system does not have.
  static std::uint64_t getSysInfo(unsigned int typeSpecifier);
  static std::string cpuType();
  static std::string cpuFrequency();
  static unsigned long cpuCount();
  // Busy share of each processor since boot, in percent, in processor order; empty (and
  // "Error!" logged) when the tick counters cannot be read.
  static std::vector<float> cpuUsage();
  static std::uint64_t totalMemoryBytes();
  // 0, and "Failed to fetch vm statistics" logged, when it cannot be read.
  static std::uint64_t freeMemoryBytes();
  // Of the file system that holds the application's home; 0 when it cannot be queried.
  static std::int64_t freeDiskSpaceBytes();
  static std::int64_t totalDiskSpaceBytes();
  static bool bluetoothCheck() { return true; }

  // Questions about the current device.
  static bool isIphone5OriPod5();  // the screen is taller than 960 pixels
  static std::string deviceVersion();
  static std::string systemVersion();
  // The system version's leading number is at least `major` (7 for the flat look).
  static bool systemVersionAtLeast(double major);
  static bool isIpad();
  static bool isIphone();
  static bool hasCamera();
  static std::string deviceModel();
  static bool isHeadphone() { return false; }
  // The user's most preferred language (first of "AppleLanguages"); nothing when unset.
  static std::optional<std::string> userPreferLanguages();
};
