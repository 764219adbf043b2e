/*
 * Checks how a network status is derived from the kernel's link and route messages. Small builders
 * assemble netlink messages byte by byte, which are applied to a route table or fed to a watcher
 * that reports changes of status. The last test instead starts the watcher on a real virtual link
 * inside a network namespace. In the expected values 0 stands for no way to the host, 3 for a way
 * over the wwan0 link and 2 for a way over another link.
 */
#include <arpa/inet.h>
#include <linux/if.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sched.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/NetworkWatcher.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/Reachability.hpp"
#include "tests/support/AppTest.hpp"

namespace {

using fnd::NetlinkRoutes;
using fnd::NetworkWatcher;

// Routing messages laid out as the kernel sends them.
void appendAttribute(std::string& message, unsigned short type, const void* value, std::size_t size) {
  // The stated length covers header and value but not the padding after them. The name "eth0" with
  // its NUL is 5 bytes, so the length is 9 while the message grows by 12.
  rtattr attr{};
  attr.rta_len = static_cast<unsigned short>(RTA_LENGTH(size));
  attr.rta_type = type;
  message.append(reinterpret_cast<const char*>(&attr), sizeof attr);
  message.append(static_cast<const char*>(value), size);
  message.resize(NLMSG_ALIGN(message.size()), '\0');
}

// The length in the header includes the header itself. The link and route payloads are already
// padded to 4 bytes, so their messages can be joined with + into one datagram.
std::string withHeader(std::uint16_t type, std::string payload) {
  nlmsghdr h{};
  h.nlmsg_len = static_cast<std::uint32_t>(NLMSG_HDRLEN + payload.size());
  h.nlmsg_type = type;
  std::string out(reinterpret_cast<const char*>(&h), sizeof h);
  out.resize(NLMSG_HDRLEN, '\0');
  return out + payload;
}

std::string link(std::uint16_t type, int index, const std::string& name, unsigned flags) {
  ifinfomsg info{};
  info.ifi_family = AF_UNSPEC;
  info.ifi_index = index;
  info.ifi_flags = flags;
  std::string payload(reinterpret_cast<const char*>(&info), sizeof info);
  payload.resize(NLMSG_ALIGN(payload.size()), '\0');
  // The extra byte sends the terminating NUL along with the name.
  appendAttribute(payload, IFLA_IFNAME, name.c_str(), name.size() + 1);
  return withHeader(type, payload);
}

// The destination must be a valid address, because the parse result is used unchecked; it also
// decides between IPv4 and IPv6. The table number goes into both the fixed header and an
// attribute.
std::string route(std::uint16_t type, const std::string& dst, int dstLength, int oif,
                  unsigned char table = RT_TABLE_MAIN, unsigned char routeType = RTN_UNICAST) {
  auto address = NetlinkRoutes::parseAddress(dst);
  rtmsg message{};
  message.rtm_family = static_cast<unsigned char>(address->family);
  message.rtm_dst_len = static_cast<unsigned char>(dstLength);
  message.rtm_table = table;
  message.rtm_type = routeType;
  std::string payload(reinterpret_cast<const char*>(&message), sizeof message);
  payload.resize(NLMSG_ALIGN(payload.size()), '\0');
  std::uint32_t t = table, o = static_cast<std::uint32_t>(oif);
  appendAttribute(payload, RTA_TABLE, &t, sizeof t);
  // A default route has prefix length 0 and carries no destination attribute.
  if (dstLength > 0)
    appendAttribute(payload, RTA_DST, address->bytes.data(), address->family == AF_INET ? 4 : 16);
  appendAttribute(payload, RTA_OIF, &o, sizeof o);
  return withHeader(type, payload);
}

// The flags of a link that is up and has a carrier. The steps below drop IFF_RUNNING alone to take
// the link out of use.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING | IFF_LOWER_UP;

TEST(NetlinkRoutes, TheWayToTheHostGivesTheStatus) {
  const auto publicHost = NetlinkRoutes::parseAddress("198.51.100.7");
  const auto loopbackHost = NetlinkRoutes::parseAddress("127.0.0.1");
  const auto v6Host = NetlinkRoutes::parseAddress("2001:db8::7");
  struct Step {
    const char* name;
    std::string messages;
    int publicStatus, loopbackStatus, anyStatus, v6Status;
  };
  const Step steps[] = {
      {"loopback only",
       link(RTM_NEWLINK, 1, "lo", kUp | IFF_LOOPBACK) +
           route(RTM_NEWROUTE, "127.0.0.0", 8, 1, RT_TABLE_LOCAL, RTN_LOCAL),
       0, 2, 0, 0},
      {"a wired link with its subnet, no default route",
       link(RTM_NEWLINK, 2, "eth0", kUp) + route(RTM_NEWROUTE, "192.0.2.0", 24, 2), 0, 2, 0, 0},
      {"a default route", route(RTM_NEWROUTE, "0.0.0.0", 0, 2), 2, 2, 2, 0},
      {"carrier lost", link(RTM_NEWLINK, 2, "eth0", IFF_UP | IFF_LOWER_UP), 0, 2, 0, 0},
      {"carrier back", link(RTM_NEWLINK, 2, "eth0", kUp), 2, 2, 2, 0},
      {"a mobile link's more specific route",
       link(RTM_NEWLINK, 3, "wwan0", kUp) + route(RTM_NEWROUTE, "198.51.100.0", 24, 3), 3, 2, 2, 0},
      {"an IPv6 default route over it", route(RTM_NEWROUTE, "::", 0, 3), 3, 2, 2, 3},
      {"the mobile link goes", link(RTM_DELLINK, 3, "wwan0", 0), 2, 2, 2, 0},
      {"the default route goes", route(RTM_DELROUTE, "0.0.0.0", 0, 2), 0, 2, 0, 0},
      {"a blackhole default route", route(RTM_NEWROUTE, "0.0.0.0", 0, 2, RT_TABLE_MAIN, RTN_BLACKHOLE), 0, 2,
       0, 0},
  };
  // One table for the whole loop, as each step changes what the earlier ones left.
  NetlinkRoutes routes;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    routes.apply(step.messages);
    EXPECT_EQ(routes.status(publicHost), step.publicStatus);
    EXPECT_EQ(routes.status(loopbackHost), step.loopbackStatus);
    // Without a host, a subnet route is not enough; it takes a usable default route.
    EXPECT_EQ(routes.status(std::nullopt), step.anyStatus);
    EXPECT_EQ(routes.status(v6Host), step.v6Status);
  }
}

TEST(NetlinkRoutes, MalformedMessagesChangeNothing) {
  NetlinkRoutes routes;
  routes.apply(link(RTM_NEWLINK, 2, "eth0", kUp) + route(RTM_NEWROUTE, "0.0.0.0", 0, 2));
  const std::string good = route(RTM_NEWROUTE, "10.0.0.0", 8, 2);
  std::string lying = good;
  // The first byte is the low byte of the message length on a little-endian machine. It now claims
  // at least 255 bytes, while the message has 52.
  lying[0] = static_cast<char>(0xff);  // a length beyond the datagram
  std::string badAttribute = good;
  // Two bytes are cut off and the header length is set to match, 50 instead of 52. The message as
  // a whole then looks consistent, but its last attribute states 8 bytes where 6 remain.
  badAttribute.resize(good.size() - 2);
  badAttribute[0] = static_cast<char>(badAttribute.size());
  // The route with prefix length 33 is well formed as a message, but an IPv4 address has just 32
  // bits.
  for (const std::string& bytes : {std::string(), std::string("\x01\x02"), lying, good.substr(0, 10),
                                   route(RTM_NEWROUTE, "10.0.0.0", 33, 2), badAttribute}) {
    routes.apply(bytes);
    EXPECT_EQ(routes.linkCount(), 1u);
    EXPECT_EQ(routes.status(NetlinkRoutes::parseAddress("198.51.100.7")), 2);
  }
  // NLMSG_DONE ends a dump from the kernel, and apply answers true for it.
  EXPECT_TRUE(routes.apply(withHeader(NLMSG_DONE, std::string(4, '\0'))));
}

// Recorded messages fed to the watcher: each change of status is reported once, and through
// the platform's reachability it reaches the program as its change notification.
class NetworkWatcherTest : public zt::AppTest {};

TEST_F(NetworkWatcherTest, AChangedStatusIsReportedOnceAndPostedByTheReachability) {
  std::vector<int> posted;
  fnd::ObserverBag observers;
  observers.add(fnd::Reachability::kReachabilityChangedNotification,
                [&](const fnd::Notification& n) { posted.push_back(std::any_cast<int>(n.object)); });
  NetworkWatcher watcher("198.51.100.7", [](int status) { fnd::Reachability::setStatus(status); });
  watcher.feed(link(RTM_NEWLINK, 2, "eth0", kUp) + route(RTM_NEWROUTE, "0.0.0.0", 0, 2));
  watcher.feed(link(RTM_NEWLINK, 2, "eth0", kUp));  // nothing changes
  watcher.feed(link(RTM_NEWLINK, 2, "eth0", IFF_UP));
  watcher.feed(link(RTM_NEWLINK, 2, "eth0", kUp));
  // The first feed reaches status 2 without a post, and the repeated link message adds none.
  // Losing IFF_RUNNING posts 0, and getting it back posts 2.
  EXPECT_EQ(posted, (std::vector<int>{0, 2}));
}

// A real link in a network namespace of the test's own: taken down, the network is gone.
TEST(NetworkWatcherLive, ALinkTakenDownReportsNoNetwork) {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int> reports;
  // Compares the latest report, so it also succeeds when the status arrived before the wait began.
  // It gives up after 10 seconds.
  auto waitFor = [&](int status) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10),
                            [&] { return !reports.empty() && reports.back() == status; });
  };
  std::string skipped;
  // The namespace is this thread's alone; the commands it runs start in it too.
  std::thread inside([&] {
    // Creating a namespace needs privileges that the test may not have, in which case the reason
    // is kept for a skip.
    if (unshare(CLONE_NEWNET) != 0) {
      skipped = std::string("no network namespace here: ") + std::strerror(errno);
      return;
    }
    // A veth device has a carrier only while its peer is up too, so both ends are raised before
    // the default route is added.
    if (std::system(
            "ip link add v0 type veth peer name v1 2>/dev/null && ip link set v1 up && ip link set v0 up"
            " && ip addr add 10.9.0.2/24 dev v0 && ip route add default via 10.9.0.1") != 0) {
      skipped = "no veth link could be made";
      return;
    }
    NetworkWatcher watcher("198.51.100.7", [&](int status) {
      // The reports are shared with the waiting thread, so the callback changes them under the
      // mutex that waitFor uses.
      std::lock_guard lock(mutex);
      reports.push_back(status);
      changed.notify_all();
    });
    ASSERT_TRUE(watcher.start());
    EXPECT_TRUE(waitFor(2));
    ASSERT_EQ(std::system("ip link set v0 down"), 0);
    EXPECT_TRUE(waitFor(0));
    // The kernel drops a link's routes when it goes down. The address stays, but the default route
    // has to be added again.
    ASSERT_EQ(std::system("ip link set v0 up && ip route add default via 10.9.0.1"), 0);
    EXPECT_TRUE(waitFor(2));
    watcher.stop();
  });
  // The join comes before the skip, which returns from the test, since destroying a thread that is
  // still joinable would end the process. It also makes the text in skipped readable without a
  // lock.
  inside.join();
  if (!skipped.empty()) GTEST_SKIP() << skipped;
  std::lock_guard lock(mutex);
  // The exact list shows that the several kernel messages behind each command led to one report
  // per change.
  EXPECT_EQ(reports, (std::vector<int>{2, 0, 2}));
}

}  // namespace
