/*
 * Sends the update check and turns its reply into an up-to-date notice, an alert or nothing. A
 * reply goes to judgeOffer, which looks at the first entry of "list" alone; a failure goes to a
 * toast and then to the failed block. The caller's finish block travels into the alert's take
 * button and runs on no other path. What the user asked for and chose is kept between calls in the
 * user defaults.
 */
#include "src/datacenter/DataCenterUpdate.hpp"

#include <array>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/AlertView.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/service/ZEVO_GetAppInfo.hpp"
#include "src/support/ReplyInteger.hpp"

namespace {

// The four numbers of a version text; parts that are missing or do not start with a number
// are 0, and parts after the fourth are not read.
std::array<long long, 4> versionNumbers(const std::string& version) {
  std::array<long long, 4> numbers{};
  std::size_t start = 0;
  for (std::size_t i = 0; i < numbers.size() && start <= version.size(); ++i) {
    // `start` is one past a dot that was found, so it is at most the text's size and substr does
    // not throw: "1.2." ends with an empty part, and "1.10" gives 1, 10, 0, 0.
    std::size_t dot = version.find('.', start);
    std::string part = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    numbers[i] = ReplyInteger::leadingInteger(part);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return numbers;
}

// Says "up to date" only when the user asked for the check, and clears the request.
void answerUpToDate() {
  auto& defaults = fnd::UserDefaults::standard();
  if (!defaults.boolForKey(DataCenterUpdate::kUpdatesKey)) return;
  defaults.setBool(DataCenterUpdate::kUpdatesKey, false);
  ZEVOAlertView::showZVHudWithBody(DataCenterUpdate::kUpToDateText, 5, DataCenterUpdate::kUpToDateSeconds);
}

void judgeOffer(const fnd::Json& reply, const DataFinishedBlock& finishBlock) {
  const fnd::Json* list = fnd::json::array(reply, "list");
  ZEVOAlertView::hideAllHudViewWithAnimated(true);
  if (!list || list->empty() || !list->front().is_object()) {
    answerUpToDate();
    return;
  }
  const fnd::Json& offer = list->front();
  auto isupdate = offer.find("isupdate");
  // An explicit null shows the notice whether or not the user asked and leaves the "Updates" flag
  // alone; a missing `isupdate` counts as 0 below and goes through answerUpToDate.
  if (isupdate != offer.end() && isupdate->is_null()) {
    ZEVOAlertView::showZVHudWithBody(DataCenterUpdate::kUpToDateText, 5, DataCenterUpdate::kUpToDateSeconds);
    return;
  }
  long long kind = isupdate == offer.end() ? 0 : ReplyInteger::orZero(*isupdate);
  if (kind == 0) {
    answerUpToDate();
    return;
  }
  auto version = offer.find("version");
  if (version != offer.end() && !version->is_null()) {
    std::string offered = version->is_string() ? version->get<std::string>() : fnd::json::dump(*version);
    // The version can overrule the kind: an offer of the installed version or an older one ends
    // here even when it is marked as required. Without a version the kind alone decides.
    if (!DataCenterUpdate::isNewerVersion(ZEVO_GetAppInfo::getAppVersion(), offered)) {
      answerUpToDate();
      return;
    }
  }
  // Another kind, such as 3, ends with no message and no block called.
  if (kind != DataCenterUpdate::kUpdateOptional && kind != DataCenterUpdate::kUpdateRequired) return;

  std::string message = fnd::json::string(offer, "description").value_or("");
  if (message.empty()) message = DataCenterUpdate::kDefaultOfferText;
  // Holds copies, because the references given to judgeOffer may be gone by the time the button is
  // pressed.
  auto take = [reply, finishBlock] {
    ZEVOAlertView::hideAllHudViewWithAnimated(true);
    fnd::UserDefaults::standard().setBool(DataCenterUpdate::kPTUpdatesKey, true);
    if (finishBlock) finishBlock(reply);
  };
  auto alert = ui::AlertView::make(DataCenterUpdate::kOfferTitle, message);
  // Only an optional offer gets a cancel button; a required one has the take button alone.
  if (kind == DataCenterUpdate::kUpdateOptional) {
    fnd::UserDefaults::standard().setBool(DataCenterUpdate::kPTUpdatesKey, false);
    alert->addButton(DataCenterUpdate::kLaterButton, ui::PopupView::ButtonKind::Cancel,
                     [] { ZEVOAlertView::hideAllHudViewWithAnimated(true); });
  } else {
    ZEVOAlertView::hideAllHudViewWithAnimated(true);
  }
  alert->addButton(DataCenterUpdate::kTakeButton, ui::PopupView::ButtonKind::Default, std::move(take));
  alert->show();
}

std::string bundleIdentifier() {
  fnd::Json identifier = ZEVO_GetAppInfo::getProperty("CFBundleIdentifier");
  return identifier.is_string() ? identifier.get<std::string>() : std::string();
}

}  // namespace

// The cast is unchecked: it holds only for an object that is the base part of a DataCenter.
DataCenter& DataCenterUpdate::dataCenter() {
  return static_cast<DataCenter&>(*this);
}

bool DataCenterUpdate::isNewerVersion(const std::string& installed, const std::string& offered) {
  auto mine = versionNumbers(installed);
  auto theirs = versionNumbers(offered);
  // Numbers are compared, not text, so 1.10 is newer than 1.9; equal versions fall through to
  // false.
  for (std::size_t i = 0; i < mine.size(); ++i)
    if (mine[i] != theirs[i]) return mine[i] < theirs[i];
  return false;
}

void DataCenterUpdate::checkUpdateByfinishBlock(DataFinishedBlock finishBlock, DataFailedBlock failedBlock) {
  const auto& config = dataCenter().configDic();
  std::string imsi = config ? fnd::json::string(*config, kImsiSettingKey).value_or("") : std::string();
  fnd::Json params = {{"f", "checkUpdate"},
                      {"imsiid", imsi},
                      {"ver", ZEVO_GetAppInfo::getAppVersion()},
                      {"appname", bundleIdentifier()}};
  std::string url = fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + "ac=update&";
  dataCenter().requestDataWithParams(
      params, url, "Get",
      [finishBlock = std::move(finishBlock)](const fnd::Json& reply) { judgeOffer(reply, finishBlock); },
      [failedBlock = std::move(failedBlock)](const std::optional<ServiceError>& error) {
        NSErrorBpExtension::makeToast(error);
        if (failedBlock) failedBlock(error);
      });
}
