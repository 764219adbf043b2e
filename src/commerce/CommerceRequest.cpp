/*
 * Sends the shop's calls through the data centre and reads loosely typed reply values as text or
 * integers. The base address is looked up again for each call, so a changed default takes effect
 * with the next request.
 */
#include "src/commerce/CommerceRequest.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/model/RecordValue.hpp"
#include "src/service/ZEVO_API_Log.hpp"

namespace commerce_request {

void hud(const std::string& text, double seconds) {
  constexpr int kTextMode = 5;
  ZEVOAlertView::showZVHudWithBody(text, kTextMode, seconds);
}

std::string orderBase() {
  // Without the default the result is just "/Internet?ac=order&", with no host in front.
  return fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + "ac=order&";
}

void send(const fnd::Json& params, DataFinishedBlock finished, DataFailedBlock failed) {
  DataCenter::sharedDataCenter().requestDataWithParams(params, orderBase(), "GET", std::move(finished),
                                                       std::move(failed));
}

void logFailure(const std::string& function, const std::optional<ServiceError>& error) {
  ZEVO_API_Log::info("order", function + " failed, code " + (error ? std::to_string(error->code) : "none"));
}

void toast(const std::optional<ServiceError>& error) {
  if (!DataCenter::isAnsweredByNotification(error)) NSErrorBpExtension::makeToast(error);
}

std::string text(const fnd::Json& dictionary, const char* key) {
  const fnd::Json& value = record::at(dictionary, key);
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
  if (value.is_number_integer() || value.is_number_unsigned()) return fnd::json::dump(value);
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // Whole values lose their fraction: 12.0 becomes "12", while 12.5 is dumped as it is. The 9e18
    // bound stays below the long long maximum of about 9.22e18, beyond which the cast would be
    // undefined.
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9e18)
      return std::to_string(static_cast<long long>(d));
    return fnd::json::dump(value);
  }
  return {};
}

int integer(const fnd::Json& dictionary, const char* key) {
  // Clamped before narrowing: where long has 64 bits, 3000000000 becomes 2147483647 instead of
  // wrapping to a negative number.
  return static_cast<int>(std::clamp<long>(record::integer(dictionary, key), INT_MIN, INT_MAX));
}

}  // namespace commerce_request
