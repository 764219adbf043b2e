/*
 * Decides whether a page's hints appear by keeping one flag per slot together with the time of the
 * last visit in the user defaults. A visit reads both, starts from cleared flags if the day has
 * changed, marks its slot and writes both back. It also builds the hint pictures, hidden at first.
 */
#include "src/home/DailyHintFlags.hpp"

#include <vector>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "src/support/NSDateAddition.hpp"

namespace {

// The stored flags, one a slot; a missing or damaged list counts as none set.
std::vector<long> storedFlags() {
  std::vector<long> flags(DailyHintFlags::kSlots, 0);
  const auto stored = fnd::UserDefaults::standard().object(DailyHintFlags::kButtonStatusKey);
  if (!stored || !stored->is_array()) return flags;
  // Stops at the shorter of the two lengths: a stored [1, 1] sets slots 0 and 1 and leaves the
  // other eleven at 0.
  for (std::size_t i = 0; i < flags.size() && i < stored->size(); ++i)
    flags[i] = (*stored)[i].is_number() ? (*stored)[i].get<long>() : 0;
  return flags;
}

}  // namespace

bool DailyHintFlags::readAndUpdate(long slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= kSlots) return false;
  auto& defaults = fnd::UserDefaults::standard();
  const auto now = fnd::Clock::now();
  const auto old = defaults.number(kOldDayTimeKey);
  // The whole calendar date: the 5th of one month is not the 5th of the next.
  std::vector<long> flags(kSlots, 0);
  if (old && NSDateAddition::isSameDayCompareDate(fnd::fromSeconds(*old), now)) flags = storedFlags();
  auto& flag = flags[static_cast<std::size_t>(slot)];
  // Slot 3 finds 0 on its first visit and shows; the next visit that day finds 1 and does not.
  const bool show = flag != 1;
  flag = 1;
  defaults.setObject(kButtonStatusKey, fnd::Json(flags));
  // Stored along with the flags, or the next call would compare with the old day and clear them
  // again.
  defaults.setDouble(kOldDayTimeKey, fnd::toSeconds(now));
  defaults.synchronize();
  return show;
}

std::shared_ptr<ui::ImageView> DailyHintFlags::makeHintImage(const ui::Rect& frame, const std::string& picture,
                                                             const std::string& text) {
  auto image = ui::make<ui::ImageView>(ui::Image::named(picture));
  image->setFrame(frame);
  image->setHidden(true);
  image->setUserInteractionEnabled(false);
  auto label = ui::make<ui::Label>(ui::Rect{0, 6, frame.size.width, frame.size.height - 6});
  label->setText(text);
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setTextColor(ui::Color::white());
  label->setFont(ui::Font::system(12));
  image->addSubview(label);
  return image;
}
