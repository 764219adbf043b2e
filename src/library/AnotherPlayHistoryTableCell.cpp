/*
 * Fills a history row from a record and words its last line from either the position reached or
 * the time of watching.
 */
#include "src/library/AnotherPlayHistoryTableCell.hpp"

#include <chrono>

#include "platform/foundation/Dates.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/support/ZEVO_Logic.hpp"

std::string AnotherPlayHistoryTableCell::descriptionOf(const MediaInfo& record) {
  // A non-zero type shows the position reached; zero goes on to the date.
  if (record.ptype() != 0) return kWatchedToFormat + ZEVO_Logic::timeBaseLineLableSC(record.playedTime());
  // A time the clock cannot hold (a garbled reply) shows no date.
  constexpr auto kLatest = std::chrono::duration_cast<std::chrono::seconds>(fnd::TimePoint::max().time_since_epoch());
  // Checked in whole seconds before the conversion below, which could otherwise overflow the
  // clock's finer unit; both signs are covered.
  if (record.time() > kLatest.count() || record.time() < -kLatest.count()) return kLastWatchedText;
  const fnd::TimePoint watched{std::chrono::seconds(record.time())};
  return kLastWatchedText + fnd::DateFormat::format(watched, kTimePattern);
}

void AnotherPlayHistoryTableCell::configureCellWithCellDatas(const std::any& data) {
  const auto* record = std::any_cast<std::shared_ptr<MediaInfo>>(&data);
  // The first test catches data of another type, the second a null record; either leaves the row
  // unchanged.
  if (!record || !*record) return;
  showPicture(*iv_meida(), (*record)->pic_url());
  lb_title()->setText((*record)->title().value_or(""));
  lb_desciption()->setText(descriptionOf(**record));
}
