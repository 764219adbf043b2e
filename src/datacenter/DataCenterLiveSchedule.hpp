#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The live reminder list of the data centre: the programmes the user asked to be reminded of,
// as entry texts (LiveScheduleEntry) in the order they were added, kept across runs in the
// property-list file "liveSchedule" of Documents. Nothing removes an entry.
class DataCenterLiveSchedule {
 public:
  static constexpr const char* kFileName = "liveSchedule";

  DataCenterLiveSchedule(const DataCenterLiveSchedule&) = delete;
  DataCenterLiveSchedule& operator=(const DataCenterLiveSchedule&) = delete;
  virtual ~DataCenterLiveSchedule() = default;

  // Reads the file into the list; an empty list when it is missing or not an array of texts.
  void loadLiveScheduleList();
  bool isInLiveScheduleList(const std::string& entry) const;
  // Appends the entry (no check for a duplicate) and writes the file. False when the file could
  // not be written (a full disk): the entry is not kept then.
  bool addLiveScheduleInfo(const std::string& entry);
  // Writes the whole list atomically; a failed write leaves the file as it was and is false.
  bool writeLiveScheduleToLocal();

  const std::vector<std::string>& liveScheduleArray() const { return liveScheduleArray_; }
  void setLiveScheduleArray(std::vector<std::string> list) { liveScheduleArray_ = std::move(list); }

  static std::filesystem::path liveSchedulePath();

 protected:
  // Loads the list.
  DataCenterLiveSchedule();

 private:
  std::vector<std::string> liveScheduleArray_;
};
