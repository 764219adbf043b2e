/*
 * Fills a favourite's row from a media record, choosing between the description and a date range
 * by whether the record is live.
 */
#include "src/library/AnotherMyFavoriteTableCell.hpp"

#include "src/model/MediaItem.hpp"
#include "src/support/BPDateFormatter.hpp"

namespace {

// A missing date gives an empty string, so a programme without an end reads "2014-12-29-".
std::string dayOf(const MediaItem::Date& date) {
  return date ? BPDateFormatter::stringFromDate(*date, 1) : std::string();
}

}  // namespace

void AnotherMyFavoriteTableCell::configureCellWithCellDatas(const std::any& data) {
  std::shared_ptr<MediaItem> item;
  if (const auto* media = std::any_cast<std::shared_ptr<MediaItem>>(&data)) item = *media;
  // Data of another type, or a null record, leaves the row as it was.
  if (!item) return;
  showPicture(*iv_meida(), item->imageURL());
  lb_title()->setText(item->title().value_or(""));
  if (item->forLive())
    lb_desciption()->setText(dayOf(item->startTime()) + "-" + dayOf(item->endTime()));
  else
    lb_desciption()->setText(item->descriptionText().value_or(""));
}
