#pragma once

#include <string>

// One entry of the live reminder list: the programme's live id, product id, start and end
// time and title joined by "&&", the whole text percent-escaped for a URL (UTF-8). The same
// programme always gives the same text, so an entry is found again by text equality.
class LiveScheduleEntry {
 public:
  static std::string make(const std::string& liveId, const std::string& productID,
                          const std::string& startTime, const std::string& endTime, const std::string& title);
  // Escapes every byte that may not stand in a URL as it is (spaces, non-ASCII, "%", quotes,
  // brackets and the like); "&", "/", ":", "=" and the other URL delimiters stay.
  static std::string percentEscaped(const std::string& text);
};
