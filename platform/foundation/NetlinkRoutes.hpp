#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace fnd {

// The machine's network links and routes as the kernel's routing messages (netlink, route
// family) describe them, and the network status they give: 0 none, 2 WLAN (any wired or
// wireless local network), 3 a mobile network (a wwan, rmnet or ppp link).
class NetlinkRoutes {
 public:
  // An IPv4 (4 bytes) or IPv6 (16 bytes) address.
  struct Address {
    int family = 0;  // AF_INET or AF_INET6
    std::array<std::uint8_t, 16> bytes{};
  };
  static std::optional<Address> parseAddress(const std::string& text);

  // Applies one datagram of routing messages (links and routes added, changed or removed);
  // other messages, and anything malformed, change nothing. Answers whether a message of the
  // end of a dump (NLMSG_DONE) was in it.
  bool apply(std::string_view datagram);
  void clear();

  // The status of the way to `host`: the route the kernel would take (the local table first,
  // then the main table, longest prefix) must leave through a link that is up and running.
  // Without a host address, a default route of the main table through such a link decides.
  int status(const std::optional<Address>& host) const;

  std::size_t linkCount() const { return links_.size(); }
  std::size_t routeCount() const { return routes_.size(); }

 private:
  struct Link {
    std::string name;
    unsigned flags = 0;
  };
  struct Route {
    int family = 0;
    unsigned table = 0;
    unsigned type = 0;
    unsigned flags = 0;
    int dstLength = 0;
    Address dst;
    int oif = 0;
  };
  // family, table, destination, prefix length, output link, priority
  using RouteKey = std::tuple<int, unsigned, std::array<std::uint8_t, 16>, int, int, unsigned>;

  void applyLink(std::uint16_t type, std::string_view payload);
  void applyRoute(std::uint16_t type, std::string_view payload);
  int statusOf(const Route& route, bool hostGiven) const;

  std::map<int, Link> links_;
  std::map<RouteKey, Route> routes_;
};

}  // namespace fnd
