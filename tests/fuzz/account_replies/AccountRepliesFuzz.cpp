// Feeds arbitrary bytes, as the reply body of each account request, to the service client's
// reply processing and to the data centre's judging of log-in, log-out, registration and
// reset replies; also as a stored user record. Each judging must answer exactly once.
#include <cstdlib>

#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/UserInfo.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_BaseService.hpp"
#include "tests/fuzz/FuzzHome.hpp"

namespace {

struct Answers {
  int finished = 0;
  int failed = 0;
  // One answer; a log-out without a reply may add the transport error after it.
  void check() const {
    if (finished + failed != 1) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static fuzz::FuzzHome home;
  static bool made = [] {
    ZEVO_API::setTestDomain("http://127.0.0.1:1/v2/");
    return true;
  }();
  (void)made;
  const std::optional<std::string> body = std::string(fuzz::text(bytes, size));

  auto service = ZEVO_API::sharedService();
  for (int kind = 0; kind <= 8; ++kind) service->processResponseResult(kind, body);

  DataCenter& dc = DataCenter::sharedDataCenter();
  auto failedInto = [](Answers& a) { return [&a](const std::optional<ServiceError>&) { ++a.failed; }; };
  Answers login;
  dc.loginReplied(
      body, std::nullopt, "13900000000", "pw", [&](const std::shared_ptr<UserInfo>&) { ++login.finished; },
      failedInto(login));
  login.check();
  Answers logout;
  dc.logoutReplied(
      body, std::nullopt, [&] { ++logout.finished; }, failedInto(logout));
  logout.check();
  Answers change;
  DataCenterAccount::changeReplied(body, std::nullopt, failedInto(change), [&] { ++change.finished; });
  change.check();

  if (auto stored = UserInfo::initWithCoder(*body)) (void)stored->encodeWithCoder();
  return 0;
}
