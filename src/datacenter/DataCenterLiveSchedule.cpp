/*
 * Keeps a list of texts in memory in step with a property-list file, reading it at construction
 * and rewriting the whole file for each added entry.
 */
#include "src/datacenter/DataCenterLiveSchedule.hpp"

#include <algorithm>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "src/service/ZEVO_API_Log.hpp"

DataCenterLiveSchedule::DataCenterLiveSchedule() {
  loadLiveScheduleList();
}

std::filesystem::path DataCenterLiveSchedule::liveSchedulePath() {
  return fnd::AppHome::documents() / kFileName;
}

void DataCenterLiveSchedule::loadLiveScheduleList() {
  // Cleared before reading, so a missing or unreadable file leaves an empty list rather than the
  // previous one.
  liveScheduleArray_.clear();
  auto list = fnd::plist::readStored(liveSchedulePath(), fnd::plist::Shape::Array);
  if (!list) return;
  // Entries that are not texts are skipped, so the next write drops them from the file as well.
  for (const auto& entry : *list)
    if (entry.is_string()) liveScheduleArray_.push_back(entry.get<std::string>());
}

bool DataCenterLiveSchedule::isInLiveScheduleList(const std::string& entry) const {
  return std::find(liveScheduleArray_.begin(), liveScheduleArray_.end(), entry) != liveScheduleArray_.end();
}

bool DataCenterLiveSchedule::addLiveScheduleInfo(const std::string& entry) {
  liveScheduleArray_.push_back(entry);
  // The entry must already be in the list here, because the write takes the whole list and not one
  // entry.
  if (writeLiveScheduleToLocal()) return true;
  // Not kept: the list stays what the file holds.
  liveScheduleArray_.pop_back();
  return false;
}

bool DataCenterLiveSchedule::writeLiveScheduleToLocal() {
  fnd::Json list = fnd::Json::array();
  for (const auto& entry : liveScheduleArray_) list.push_back(entry);
  auto written = fnd::plist::writeFile(liveSchedulePath(), list);
  if (!written) ZEVO_API_Log::console("liveSchedule not written: " + written.error().message);
  return static_cast<bool>(written);
}
