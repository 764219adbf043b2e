// Activating a trial or membership card (`FourGCardActive`, group "user"). The cards are made
// up: number "ZV4G0001" to "ZV4G0030", each with the password "8" followed by the number's last
// four digits twice ("800010001"). A card is activated once, whoever asks. The number comes in
// the query; the password only in the form body of a POST, and a password in the query is
// refused, so that a client that puts it in its URL shows at once.
#include <cstdio>

#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"

namespace standin {
namespace {

constexpr int kCardCount = 30;
constexpr int kWrongCard = 6101;
constexpr int kUsedCard = 6102;
constexpr int kPasswordInUrl = 6103;

// The password of a made-up card, or "" when the number is none of them.
std::string passwordOf(const std::string& number) {
  for (int i = 1; i <= kCardCount; ++i) {
    char card[16];
    std::snprintf(card, sizeof card, "ZV4G%04d", i);
    if (number != card) continue;
    char password[16];
    std::snprintf(password, sizeof password, "8%04d%04d", i, i);
    return password;
  }
  return "";
}

fnd::Json fourGCardActive(const ServiceCall& call, ServerState& state) {
  if (call.queryKeys.count("carPass"))
    return errorReply(kPasswordInUrl, "卡密码不能出现在地址中");
  if (call.method != "POST" || !call.has("carPass") || !call.has("carNum"))
    return errorReply(code::kMissingParameter, "缺少参数：carNum 或 carPass");
  const std::string number = call.param("carNum");
  const std::string expected = passwordOf(number);
  if (expected.empty() || call.param("carPass") != expected) return errorReply(kWrongCard, "卡号或密码错误");
  const bool fresh = state.with([&](fnd::Json& store) {
    fnd::Json& used = store["activatedCards"];
    if (used.is_object() && used.contains(number)) return false;
    used[number] = true;
    return true;
  });
  if (!fresh) return errorReply(kUsedCard, "该卡已激活");
  return okReply({{"cardNum", number}, {"msg", "激活成功"}});
}

const HandlerRegistration kCardActivation{"/Internet", "user", "FourGCardActive", fourGCardActive};

}  // namespace
}  // namespace standin
