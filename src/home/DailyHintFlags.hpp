#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/ImageView.hpp"

// The once-a-day hints of the browse pages (the area page, one slot per category, and the
// cinema home, the last slot). The user defaults keep the day of the last visit (seconds since
// 1970) and one flag per slot; the flags start over on the first visit of a new calendar day.
class DailyHintFlags {
 public:
  static constexpr const char* kOldDayTimeKey = "oldDayTime";
  static constexpr const char* kButtonStatusKey = "buttonStatus";
  static constexpr std::size_t kSlots = 13;
  // The cinema home's slot.
  static constexpr std::size_t kCinemaSlot = 12;

  // Whether the hints of the slot show on this visit: yes on the slot's first visit of the
  // calendar day, which sets its flag; no later that day. The visit is stored either way. A
  // slot outside the thirteen changes nothing and shows nothing. A damaged store counts as no
  // flag set.
  static bool readAndUpdate(long slot);

  // A hint picture with its text, hidden until the page shows it.
  static std::shared_ptr<ui::ImageView> makeHintImage(const ui::Rect& frame, const std::string& picture,
                                                      const std::string& text);
};
