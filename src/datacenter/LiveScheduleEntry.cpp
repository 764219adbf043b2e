/*
 * Joins the five fields of a reminder entry and escapes the joined text byte by byte; the "&&"
 * between the fields survives because "&" is left as it is.
 */
#include "src/datacenter/LiveScheduleEntry.hpp"

#include <cstring>

namespace {

bool staysAsIs(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // strchr also finds the terminating zero of its list, so a zero byte must be ruled out first.
  return c != 0 && std::strchr("!$&'()*+,-./:;=?@_~", c) != nullptr;
}

}  // namespace

std::string LiveScheduleEntry::make(const std::string& liveId, const std::string& productID,
                                    const std::string& startTime, const std::string& endTime,
                                    const std::string& title) {
  return percentEscaped(liveId + "&&" + productID + "&&" + startTime + "&&" + endTime + "&&" + title);
}

std::string LiveScheduleEntry::percentEscaped(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (staysAsIs(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first, then low: a space (0x20) becomes "%20".
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}
