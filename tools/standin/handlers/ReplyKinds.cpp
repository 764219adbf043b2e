// Every kind of reply envelope the client must tell apart, on demand: "ac=replies&kind=<name>"
// answers the reply named by `kind`, whatever the `f`. For the client's tests of reply judging.
#include <map>

#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"

namespace standin {
namespace {

// The table is built on the first call and kept for the life of the process. Callers get a const
// reference, so every request reads the same unchanged replies.
const std::map<std::string, fnd::Json>& replyKinds() {
  static const std::map<std::string, fnd::Json> kinds = [] {
    std::map<std::string, fnd::Json> k;
    k["ok"] = okReply({{"info", {{"name", "首页"}}}, {"total", 2}});
    // The success code comes as text here, so a client that accepts only the number 0 would
    // misjudge this reply.
    k["okTextCode"] = {{"code", "0"}, {"data", fnd::Json::array({1, 2})}};
    k["noCode"] = {{"list", fnd::Json::array({"a", "b"})}};
    k["relogin"] = errorReply(917, "请重新登录");
    k["reloginText"] = {{"code", "917"}, {"msg", "请重新登录"}};
    k["reloginAgain"] = errorReply(30902, "请重新登录");
    // The code alone must be enough to recognise this kind, since there is no `msg` to read.
    k["reloginNoMsg"] = {{"code", 30902}};
    k["purchase"] = {{"code", 136},
                     {"msg", "请购买"},
                     {"Products", fnd::Json::array({{{"productId", "p1"}, {"price", "5.00"}}})}};
    k["purchaseNullMsg"] = {{"code", 136}, {"msg", nullptr}, {"Products", fnd::Json::array()}};
    k["failure"] = errorReply(5, "服务器忙");
    k["failureNoMsg"] = {{"code", 5}};
    k["failureNullMsg"] = {{"code", 5}, {"msg", nullptr}};
    k["failureEmptyMsg"] = errorReply(5, "");
    k["failureTextCode"] = {{"code", "5"}, {"msg", "服务器忙"}};
    k["bidPlaced"] = errorReply(1, "already bid");
    k["nullCode"] = {{"code", nullptr}, {"msg", "x"}};
    k["objectCode"] = {{"code", {{"value", 5}}}, {"msg", "x"}};
    // This is a valid JSON number that no integer type can hold, so the code cannot simply be
    // converted to one.
    k["hugeCode"] = {{"code", 1e300}, {"msg", "x"}};
    // From here on the reply is not an object at all: a number, null and an array have no `code`
    // member to look up.
    k["bareNumber"] = 42;
    k["jsonNull"] = nullptr;
    k["array"] = fnd::Json::array({1, 2, 3});
    return k;
  }();
  return kinds;
}

fnd::Json replyOfKind(const ServiceCall& call, ServerState&) {
  auto it = replyKinds().find(call.param("kind"));
  // A name outside the table gets an error reply of its own, so a mistyped kind is not taken for
  // one of the samples.
  if (it == replyKinds().end()) return errorReply(code::kMissingParameter, "未知的回复类型");
  return it->second;
}

const HandlerRegistration kReplyKinds{"/Internet", "replies", "*", replyOfKind};

}  // namespace
}  // namespace standin
