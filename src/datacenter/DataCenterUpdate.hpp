#pragma once

#include <string>

#include "src/datacenter/DataCenterBlocks.hpp"

class DataCenter;

// The version check of the data centre: asks the service whether a newer version of the client
// is offered and either says that the client is up to date or offers the update, as a choice
// or as a must.
//
// Two user defaults steer it. "Updates" YES: the user asked for the check, so the client also
// says when it is up to date (and the flag is cleared then). "PTUpdates": the home page may run
// the check; cleared when an optional offer is shown, set when the user takes an offer.
class DataCenterUpdate {
 public:
  static constexpr const char* kUpdatesKey = "Updates";
  static constexpr const char* kPTUpdatesKey = "PTUpdates";
  // The configuration setting that holds the fixed subscriber identity sent with the check.
  static constexpr const char* kImsiSettingKey = "updateimsiid";

  static constexpr const char* kUpToDateText = "已经是最新版本!";
  static constexpr double kUpToDateSeconds = 1.0;
  static constexpr const char* kOfferTitle = "我们已经升级啦";
  static constexpr const char* kDefaultOfferText = "为保证各位小伙伴的使用体验，请升级后使用";
  static constexpr const char* kLaterButton = "下次再说";
  static constexpr const char* kTakeButton = "立即体验";

  // What `isupdate` of an offer means.
  static constexpr long long kUpdateRequired = 1;
  static constexpr long long kUpdateOptional = 2;

  DataCenterUpdate(const DataCenterUpdate&) = delete;
  DataCenterUpdate& operator=(const DataCenterUpdate&) = delete;
  virtual ~DataCenterUpdate() = default;

  // Runs the check. `finishBlock` gets the whole reply only when the user takes the offer;
  // `failedBlock` gets the error of a failed request (also shown as a toast).
  void checkUpdateByfinishBlock(DataFinishedBlock finishBlock, DataFailedBlock failedBlock);

  // Whether the offered version is newer than the installed one: the four numbers of
  // "a.b.c.d" are compared in order up to the first that differs. A missing or unreadable
  // part counts as 0.
  static bool isNewerVersion(const std::string& installed, const std::string& offered);

 protected:
  DataCenterUpdate() = default;

 private:
  DataCenter& dataCenter();
};
