// Feeds arbitrary bytes, as a reply body, to the judging of the data centre and to the account
// reply processing of the service client, and checks what every judgement promises.
#include <cstdlib>

#include "src/datacenter/ServiceResponse.hpp"
#include "src/support/ReplyInteger.hpp"
#include "tests/fuzz/FuzzHome.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static fuzz::FuzzHome home;
  const std::string body(fuzz::text(bytes, size));
  for (const char* function : {"getIndex", "auction"}) {
    ServiceResponse r = ServiceResponse::judge(body, function);
    // Every outcome but success carries something for the failed block to show, except a
    // refusal whose message was missing or empty.
    switch (r.kind) {
      case ServiceResponse::Kind::Success:
        if (!r.reply.is_object() || r.error) std::abort();
        break;
      case ServiceResponse::Kind::NoData:
      case ServiceResponse::Kind::NullCode:
      case ServiceResponse::Kind::ReLogin:
      case ServiceResponse::Kind::Purchase:
        if (!r.error) std::abort();
        break;
      case ServiceResponse::Kind::Failure:
        if (r.code == 0) std::abort();
        break;
    }
    if (r.reply.is_object()) (void)fnd::json::dump(r.reply);
  }
  if (auto parsed = fuzz::json(bytes, size)) {
    (void)ReplyInteger::of(*parsed);
    if (parsed->is_object())
      for (const auto& [key, value] : parsed->items()) (void)ReplyInteger::orZero(value);
  }
  (void)ReplyInteger::leadingInteger(body);
  return 0;
}
