/*
 * Checks what UIDeviceDeviceInfo reports against two sources: a device profile kept in the user
 * defaults under "DeviceProfile", and the host that runs the test. A test that needs a certain
 * device stores the profile first and then calls the static getters, so the write has to come
 * before the reads. The host tests take expected values from uname and sysconf in the same
 * process, so they can hold on machines that differ in processors and memory.
 */
#include <sys/utsname.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/foundation/Device.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "src/support/UIDeviceDeviceInfo.hpp"
#include "tests/support/AppTest.hpp"

namespace {

class DeviceInfoTest : public zt::AppTest {
 protected:
  // Nothing is merged with an earlier profile here, so each call must name every field its case
  // depends on.
  void setProfile(const fnd::Json& profile) {
    fnd::UserDefaults::standard().setObject("DeviceProfile", profile);
  }
};

TEST_F(DeviceInfoTest, MachineIdentifiersNameTheirModel) {
  // The machine string and screen width go into the profile; the other fields are what the getters
  // must give back for them.
  struct Case {
    std::string machine;
    double screenWidth;
    unsigned long type;
    std::string name, cpu, frequency;
  };
  // Fallback texts for rows without CPU details. A recognised model such as iPhone 5 gets them
  // too, so a known name does not imply a known CPU.
  const std::string unknownCpu = "Unknown CPU type", unknownFrequency = "Unknown CPU frequency";
  // An unlisted identifier falls back by family: iPhone6,1 gives 22, iPod5,1 gives 23, iPad5,1
  // gives 24 and AppleTV5,3 gives 25, while a name of no family gives 0. iPhone1,3 is unknown
  // although iPhone1,1 and iPhone1,2 are known, so the major number alone does not decide there.
  // For the simulator names the screen width decides: 767 gives type 2 and 768 gives type 3.
  const std::vector<Case> cases = {
      {"iFPGA", 320, 26, "iFPGA", unknownCpu, unknownFrequency},
      {"iPhone1,1", 320, 5, "iPhone 1G", unknownCpu, unknownFrequency},
      {"iPhone1,2", 320, 6, "iPhone 3G", "ARM11", "412MHz"},
      {"iPhone2,1", 320, 7, "iPhone 3GS", "ARM Cortex A8", "600MHz"},
      {"iPhone3,1", 320, 8, "iPhone 4", "Apple A4", "1GMHz"},
      {"iPhone4,1", 320, 9, "iPhone 4S", "Apple A5 Double Core", "800MHz"},
      {"iPhone5,2", 320, 10, "iPhone 5", unknownCpu, unknownFrequency},
      {"iPhone6,1", 320, 22, "Unknown iPhone", unknownCpu, unknownFrequency},
      {"iPhone1,3", 320, 22, "Unknown iPhone", unknownCpu, unknownFrequency},
      {"iPod1,1", 320, 11, "iPod touch 1G", unknownCpu, unknownFrequency},
      {"iPod2,1", 320, 12, "iPod touch 2G", unknownCpu, unknownFrequency},
      {"iPod3,1", 320, 13, "iPod touch 3G", unknownCpu, unknownFrequency},
      {"iPod4,1", 320, 14, "iPod touch 4G", "Apple A4", "800MHz"},
      {"iPod5,1", 320, 23, "Unknown iPod", unknownCpu, unknownFrequency},
      {"iPad1,1", 768, 15, "iPad 1G", unknownCpu, unknownFrequency},
      {"iPad2,5", 768, 16, "iPad 2G", unknownCpu, unknownFrequency},
      {"iPad3,4", 768, 17, "iPad 3G", unknownCpu, unknownFrequency},
      {"iPad4,1", 768, 18, "iPad 4G", unknownCpu, unknownFrequency},
      {"iPad5,1", 768, 24, "Unknown iPad", unknownCpu, unknownFrequency},
      {"AppleTV2,1", 320, 19, "Apple TV 2G", unknownCpu, unknownFrequency},
      {"AppleTV3,2", 320, 20, "Apple TV 3G", unknownCpu, unknownFrequency},
      {"AppleTV5,3", 320, 25, "Unknown Apple TV", unknownCpu, unknownFrequency},
      {"i386", 320, 2, "iPhone Simulator", unknownCpu, unknownFrequency},
      {"x86_64", 767, 2, "iPhone Simulator", unknownCpu, unknownFrequency},
      {"x86_64", 768, 3, "iPad Simulator", unknownCpu, unknownFrequency},
      {"i686", 1024, 3, "iPad Simulator", unknownCpu, unknownFrequency},
      {"aarch64", 320, 0, "Unknown iOS device", unknownCpu, unknownFrequency},
      {"Watch1,1", 320, 0, "Unknown iOS device", unknownCpu, unknownFrequency},
  };
  for (const auto& c : cases) {
    // The machine x86_64 occurs twice, so the width is needed in the trace to tell which row
    // failed.
    SCOPED_TRACE(c.machine + " at " + std::to_string(c.screenWidth));
    setProfile({{"machine", c.machine}, {"screenWidth", c.screenWidth}});
    // Three getters must return the raw identifier unchanged; the checks after them cover the
    // values derived from it.
    EXPECT_EQ(UIDeviceDeviceInfo::platform(), c.machine);
    EXPECT_EQ(UIDeviceDeviceInfo::deviceVersion(), c.machine);
    EXPECT_EQ(UIDeviceDeviceInfo::getSysInfoByName("hw.machine"), c.machine);
    EXPECT_EQ(UIDeviceDeviceInfo::platformType(), c.type);
    EXPECT_EQ(UIDeviceDeviceInfo::platformInfo(), c.name);
    EXPECT_EQ(UIDeviceDeviceInfo::cpuType(), c.cpu);
    EXPECT_EQ(UIDeviceDeviceInfo::cpuFrequency(), c.frequency);
  }
}

// No profile is written here, so the machine name has to come from uname. The model has no such
// host value and is expected to be "iPhone".
TEST_F(DeviceInfoTest, WithoutAProfileTheHostIsTheMachine) {
  struct utsname u {};
  // A failed uname stops the test, because the comparisons below read the fields it fills.
  ASSERT_EQ(::uname(&u), 0);
  EXPECT_EQ(UIDeviceDeviceInfo::platform(), u.machine);
  EXPECT_EQ(UIDeviceDeviceInfo::getSysInfoByName("kern.ostype"), u.sysname);
  EXPECT_EQ(UIDeviceDeviceInfo::getSysInfoByName("kern.osrelease"), u.release);
  // An unknown name yields an empty string.
  EXPECT_EQ(UIDeviceDeviceInfo::getSysInfoByName("no.such.value"), "");
  EXPECT_EQ(UIDeviceDeviceInfo::systemVersion(), fnd::Device::systemVersion());
  EXPECT_EQ(UIDeviceDeviceInfo::deviceModel(), "iPhone");
  EXPECT_TRUE(UIDeviceDeviceInfo::isIphone());
  EXPECT_FALSE(UIDeviceDeviceInfo::isIpad());
  EXPECT_TRUE(UIDeviceDeviceInfo::bluetoothCheck());
  EXPECT_FALSE(UIDeviceDeviceInfo::isHeadphone());
}

TEST_F(DeviceInfoTest, ScreenClassAndIdiomFollowTheProfile) {
  // Height in points times scale gives the pixels: 480 * 2 = 960 is too short, while 568 * 2 =
  // 1136 below passes.
  setProfile({{"screenHeight", 480}, {"screenScale", 2}});
  EXPECT_FALSE(UIDeviceDeviceInfo::isIphone5OriPod5());  // 960 pixels
  setProfile({{"screenHeight", 568}, {"screenScale", 2}});
  EXPECT_TRUE(UIDeviceDeviceInfo::isIphone5OriPod5());
  setProfile({{"model", "iPad"}});
  EXPECT_TRUE(UIDeviceDeviceInfo::isIpad());
  EXPECT_FALSE(UIDeviceDeviceInfo::isIphone());
  // An iPod touch counts as an iPhone here, so isIphone() is not an exact match on the model.
  setProfile({{"model", "iPod touch"}});
  EXPECT_TRUE(UIDeviceDeviceInfo::isIphone());
}

TEST_F(DeviceInfoTest, PreferredLanguageIsTheFirstOfTheList) {
  EXPECT_EQ(UIDeviceDeviceInfo::userPreferLanguages(), std::nullopt);
  fnd::UserDefaults::standard().setObject("AppleLanguages", fnd::Json::array({"zh-Hans", "en"}));
  EXPECT_EQ(UIDeviceDeviceInfo::userPreferLanguages(), "zh-Hans");
  // A stored but empty list must read like a missing one, with no access to a first element.
  fnd::UserDefaults::standard().setObject("AppleLanguages", fnd::Json::array());
  EXPECT_EQ(UIDeviceDeviceInfo::userPreferLanguages(), std::nullopt);
}

TEST_F(DeviceInfoTest, ProcessorsAndLoad) {
  const unsigned long count = UIDeviceDeviceInfo::cpuCount();
  // Configured processors are counted here, but the load list below has one entry per online
  // processor. The two numbers can differ when a processor is offline.
  EXPECT_EQ(count, static_cast<unsigned long>(::sysconf(_SC_NPROCESSORS_CONF)));
  const std::vector<float> usage = UIDeviceDeviceInfo::cpuUsage();
  EXPECT_EQ(usage.size(), static_cast<size_t>(::sysconf(_SC_NPROCESSORS_ONLN)));
  for (float load : usage) {
    EXPECT_GE(load, 0.0f);
    EXPECT_LE(load, 100.0f);
  }
}

TEST_F(DeviceInfoTest, MemoryAndDiskSizesAreWhole64BitValues) {
  // Both factors are 64 bits wide before they are multiplied: 4194304 pages of 4096 bytes make
  // 17179869184, which 32 bits cannot hold.
  const std::uint64_t pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
  // On a host with more than 4 GiB a 32-bit answer would be cut short here.
  EXPECT_EQ(UIDeviceDeviceInfo::totalMemoryBytes(), pages * pageSize);
  EXPECT_EQ(UIDeviceDeviceInfo::getSysInfo(5), pages * pageSize);
  EXPECT_EQ(UIDeviceDeviceInfo::getSysInfo(7), pageSize);
  // An unknown selector gives 0.
  EXPECT_EQ(UIDeviceDeviceInfo::getSysInfo(99), 0u);
  EXPECT_GT(UIDeviceDeviceInfo::freeMemoryBytes(), 0u);
  // Free memory is read afresh on each call and may change in between, so only its bounds are
  // checked.
  EXPECT_LE(UIDeviceDeviceInfo::freeMemoryBytes(), UIDeviceDeviceInfo::totalMemoryBytes());
  EXPECT_GT(UIDeviceDeviceInfo::totalDiskSpaceBytes(), 0);
  // A full disk is valid, so zero is accepted for the free space but not for the total.
  EXPECT_GE(UIDeviceDeviceInfo::freeDiskSpaceBytes(), 0);
  EXPECT_LE(UIDeviceDeviceInfo::freeDiskSpaceBytes(), UIDeviceDeviceInfo::totalDiskSpaceBytes());
}

}  // namespace
