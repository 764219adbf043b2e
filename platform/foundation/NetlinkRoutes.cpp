/*
 * Builds a picture of the links and routes from netlink messages and works out a network status
 * from it. apply() walks the messages of a datagram and hands those about links and routes to
 * applyLink and applyRoute, which add, replace or erase entries. status() then picks a route and
 * lets statusOf judge the link it leaves through. Nothing here locks, so an object shared between
 * threads needs a lock around it.
 */
#include "platform/foundation/NetlinkRoutes.hpp"

#include <arpa/inet.h>
#include <linux/if.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cstring>

namespace fnd {
namespace {

// The message's fixed header of type T, when the payload holds one.
template <class T>
std::optional<T> header(std::string_view payload) {
  if (payload.size() < sizeof(T)) return std::nullopt;
  T out;
  // Copied out rather than cast in place, because the payload's start need not be aligned for T.
  std::memcpy(&out, payload.data(), sizeof(T));
  return out;
}

// Calls `each(type, value)` for every well-formed attribute after a header of `offset` bytes.
template <class F>
void attributes(std::string_view payload, std::size_t offset, F each) {
  // Attributes start on four-byte boundaries. One with rta_len 7 has a four-byte head and three
  // bytes of value, and the next begins 8 bytes on.
  offset = NLMSG_ALIGN(offset);
  while (offset + sizeof(rtattr) <= payload.size()) {
    rtattr attr;
    std::memcpy(&attr, payload.data() + offset, sizeof attr);
    // A length of 0 would keep the loop in place forever, and one below the head's size would
    // underflow the value's length. Attributes already handed over stay applied.
    if (attr.rta_len < sizeof(rtattr) || offset + attr.rta_len > payload.size()) return;
    each(attr.rta_type, payload.substr(offset + RTA_LENGTH(0), attr.rta_len - RTA_LENGTH(0)));
    offset += RTA_ALIGN(attr.rta_len);
  }
}

// Takes the value in host byte order; one shorter than four bytes gives 0.
unsigned u32(std::string_view value) {
  std::uint32_t out = 0;
  if (value.size() >= sizeof out) std::memcpy(&out, value.data(), sizeof out);
  return out;
}

// Compares bits from the top of each byte down. Length 12 covers the first byte and then masks
// 0x80 to 0x10 of the second; length 0 matches any host. The caller has to compare the families
// and keep the length within 128.
bool prefixMatches(const NetlinkRoutes::Address& host, const NetlinkRoutes::Address& dst, int length) {
  for (int bit = 0; bit < length; ++bit) {
    int byte = bit / 8, mask = 0x80 >> (bit % 8);
    if ((host.bytes[byte] & mask) != (dst.bytes[byte] & mask)) return false;
  }
  return true;
}

bool isMobileLink(const std::string& name) {
  for (const char* prefix : {"ww", "rmnet", "ppp"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace

// An IPv4 address fills the first four bytes and leaves the other twelve zero.
std::optional<NetlinkRoutes::Address> NetlinkRoutes::parseAddress(const std::string& text) {
  Address address;
  if (inet_pton(AF_INET, text.c_str(), address.bytes.data()) == 1) {
    address.family = AF_INET;
    return address;
  }
  if (inet_pton(AF_INET6, text.c_str(), address.bytes.data()) == 1) {
    address.family = AF_INET6;
    return address;
  }
  return std::nullopt;
}

void NetlinkRoutes::clear() {
  links_.clear();
  routes_.clear();
}

bool NetlinkRoutes::apply(std::string_view datagram) {
  bool done = false;
  std::size_t offset = 0;
  while (offset + sizeof(nlmsghdr) <= datagram.size()) {
    nlmsghdr h;
    std::memcpy(&h, datagram.data() + offset, sizeof h);
    // With a length that does not fit, the start of the next message is unknown, so the walk ends;
    // the messages before it stay applied.
    if (h.nlmsg_len < sizeof(nlmsghdr) || offset + h.nlmsg_len > datagram.size()) break;
    std::string_view payload = datagram.substr(offset + NLMSG_HDRLEN, h.nlmsg_len - NLMSG_HDRLEN);
    switch (h.nlmsg_type) {
      case NLMSG_DONE:
        done = true;
        break;
      case RTM_NEWLINK:
      case RTM_DELLINK:
        applyLink(h.nlmsg_type, payload);
        break;
      case RTM_NEWROUTE:
      case RTM_DELROUTE:
        applyRoute(h.nlmsg_type, payload);
        break;
      default:
        break;
    }
    offset += NLMSG_ALIGN(h.nlmsg_len);
  }
  return done;
}

void NetlinkRoutes::applyLink(std::uint16_t type, std::string_view payload) {
  auto info = header<ifinfomsg>(payload);
  if (!info) return;
  if (type == RTM_DELLINK) {
    links_.erase(info->ifi_index);
    // Routes through the removed link go with it, so none is left naming an index that a later
    // link might take.
    std::erase_if(routes_, [&](const auto& entry) { return entry.second.oif == info->ifi_index; });
    return;
  }
  // Adds the link or updates the known one, which keeps its name when the message brings none.
  Link& link = links_[info->ifi_index];
  link.flags = info->ifi_flags;
  attributes(payload, sizeof(ifinfomsg), [&](unsigned short attr, std::string_view value) {
    // Cuts the terminating zero; without one, find gives npos and the whole value is taken.
    if (attr == IFLA_IFNAME) link.name = std::string(value.substr(0, value.find('\0')));
  });
}

void NetlinkRoutes::applyRoute(std::uint16_t type, std::string_view payload) {
  auto message = header<rtmsg>(payload);
  if (!message || (message->rtm_family != AF_INET && message->rtm_family != AF_INET6)) return;
  Route route;
  route.family = message->rtm_family;
  route.table = message->rtm_table;
  route.type = message->rtm_type;
  route.flags = message->rtm_flags;
  route.dstLength = message->rtm_dst_len;
  route.dst.family = message->rtm_family;
  unsigned priority = 0;
  const std::size_t addressSize = route.family == AF_INET ? 4 : 16;
  // At most 32 or 128 bits, which keeps prefixMatches inside the 16-byte array.
  if (route.dstLength > static_cast<int>(addressSize * 8)) return;
  attributes(payload, sizeof(rtmsg), [&](unsigned short attr, std::string_view value) {
    // The header's table field has only eight bits, so the attribute's full number takes its
    // place.
    if (attr == RTA_TABLE) route.table = u32(value);
    if (attr == RTA_OIF) route.oif = static_cast<int>(u32(value));
    if (attr == RTA_PRIORITY) priority = u32(value);
    // Without this attribute the bytes stay zero, which together with length 0 makes a default
    // route.
    if (attr == RTA_DST && value.size() == addressSize)
      std::memcpy(route.dst.bytes.data(), value.data(), addressSize);
  });
  // The same destination through two links, or with two priorities, makes two entries, and a
  // removal must match every part. Among routes alike in all but priority the lower number sorts
  // first, and status() keeps the first of equal length.
  RouteKey key{route.family, route.table, route.dst.bytes, route.dstLength, route.oif, priority};
  if (type == RTM_DELROUTE)
    routes_.erase(key);
  else
    routes_[key] = route;
}

// The result 0 marks a route as unusable, and status() uses it to pass over candidates as well as
// for its answer.
int NetlinkRoutes::statusOf(const Route& route, bool hostGiven) const {
  if (route.type != RTN_UNICAST && route.type != RTN_LOCAL) return 0;
  if (route.flags & RTNH_F_LINKDOWN) return 0;
  auto link = links_.find(route.oif);
  if (link == links_.end()) return 0;
  const unsigned flags = link->second.flags;
  if (!(flags & IFF_UP) || !(flags & IFF_RUNNING)) return 0;
  if (flags & IFF_LOOPBACK) return hostGiven ? 2 : 0;
  return isMobileLink(link->second.name) ? 3 : 2;
}

int NetlinkRoutes::status(const std::optional<Address>& host) const {
  if (!host) {
    // Keys sort by family first, so an IPv4 default route (AF_INET is 2) is tried before an IPv6
    // one (AF_INET6 is 10).
    for (const auto& [key, route] : routes_)
      if (route.table == RT_TABLE_MAIN && route.dstLength == 0)
        if (int s = statusOf(route, false)) return s;
    return 0;
  }
  // The kernel's lookup: the local table, then the main table, the longest matching prefix
  // first; the first usable route decides.
  for (unsigned table : {unsigned{RT_TABLE_LOCAL}, unsigned{RT_TABLE_MAIN}}) {
    const Route* best = nullptr;
    for (const auto& [key, route] : routes_) {
      if (route.table != table || route.family != host->family) continue;
      if (!prefixMatches(*host, route.dst, route.dstLength) || !statusOf(route, true)) continue;
      if (!best || route.dstLength > best->dstLength) best = &route;
    }
    if (best) return statusOf(*best, true);
  }
  return 0;
}

}  // namespace fnd
