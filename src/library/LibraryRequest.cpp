/*
 * Sends the "action" calls of the library models through the data centre and holds the conversions
 * they share. sendForEveryContentType fans one request out into three and folds the answers into a
 * single finished or failed call, using a small shared record that counts them.
 */
#include "src/library/LibraryRequest.hpp"

#include <cmath>
#include <memory>

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/model/RecordValue.hpp"

namespace library_request {

std::string actionBase() {
  return fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + "ac=action&";
}

void send(const fnd::Json& params, DataFinishedBlock finished, DataFailedBlock failed) {
  DataCenter::sharedDataCenter().requestDataByAPIWithParams(params, actionBase(), std::move(finished),
                                                            std::move(failed));
}

void sendForEveryContentType(fnd::Json params, std::function<void()> finished, DataFailedBlock failed) {
  struct Outcome {
    int answered = 0;
    bool refused = false;
    std::optional<ServiceError> firstError;
  };
  // Shared by the blocks of all three calls, since the answers may come after this function has
  // returned.
  auto outcome = std::make_shared<Outcome>();
  // Told once the three answers are in, so that no later answer hides what the caller shows.
  auto answer = [outcome, finished, failed] {
    // If "2" fails while "1" and "3" succeed, the count still runs to 3, and then failed gets the
    // error of "2".
    if (++outcome->answered < 3) return;
    if (!outcome->refused) {
      if (finished) finished();
    } else if (failed) {
      failed(outcome->firstError);
    }
  };
  for (const char* contentType : {"1", "2", "3"}) {
    params["contentType"] = contentType;
    send(
        params, [answer](const fnd::Json&) { answer(); },
        [outcome, answer](const std::optional<ServiceError>& error) {
          // Tested before refused is set, so a second failure does not replace the first error.
          if (!outcome->refused) outcome->firstError = error;
          outcome->refused = true;
          answer();
        });
  }
}

std::string contentTypeOfPlayType(long playType) {
  if (playType == 0) return "3";
  if (playType == 2) return "2";
  return "1";
}

std::optional<std::string> text(const fnd::Json& dictionary, const char* key) {
  const fnd::Json& value = record::at(dictionary, key);
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer() || value.is_number_unsigned()) return fnd::json::dump(value);
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // 12.0 becomes "12", while 12.5 is dumped as it is. The bound stays below the largest long
    // long, about 9.22e18, so the cast cannot overflow.
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9e18)
      return std::to_string(static_cast<long long>(d));
    return fnd::json::dump(value);
  }
  return std::nullopt;
}

}  // namespace library_request
