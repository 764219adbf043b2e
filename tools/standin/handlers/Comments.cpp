// The comment threads of programmes and live channels (`ac=comment`): `getCommentList_v2`
// (`rid`, `page` from 1, `psize`) answers one page of a thread, newest first, under
// `commentList` with `pagetotal` and `data`; `addComment_v2` (`rid`, `comment`, `rname`,
// `productId`) puts a comment first in its thread and answers it as `info` with its
// `createTime`. Threads live in the server's store under "comments" (by `rid`), made at the
// first call from DATA/comment/threads.json: made-up comments spread back from the stand-in's
// clock over today and earlier days, a few of them by the demo account's user; a thread not
// listed starts empty. A comment added with a logged-in token is that account's, else a
// guest's ("游客").
#include <chrono>
#include <cstdlib>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"
#include "platform/foundation/Files.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/ServerState.hpp"

namespace standin {
namespace {

constexpr int kDefaultPageSize = 20;
constexpr int kMaxPageSize = 200;
constexpr int kMinutesApart = 53;

std::string commentStamp(fnd::TimePoint t) {
  return fnd::DateFormat::format(t, "yyyy-MM-dd HH:mm:ss", "Asia/Shanghai");
}

// The demo account whose comments some threads carry: the first of accounts.json.
fnd::Json demoWriter(const std::filesystem::path& dataDir) {
  auto text = fnd::readFile(dataDir / "account" / "accounts.json");
  auto accounts = text ? fnd::Json::parse(*text, nullptr, false) : fnd::Json();
  if (!accounts.is_object() || accounts.empty()) return nullptr;
  const auto& first = accounts.begin().value();
  return {{"userID", first.value("uid", "")}, {"userName", first.value("nickName", "")}, {"userArea", "深圳"}};
}

fnd::Json seededThreads(const std::filesystem::path& dataDir) {
  fnd::Json threads = fnd::Json::object();
  auto text = fnd::readFile(dataDir / "comment" / "threads.json");
  auto seed = text ? fnd::Json::parse(*text, nullptr, false) : fnd::Json();
  if (!seed.is_object() || !seed["writers"].is_array() || seed["writers"].empty() || !seed["phrases"].is_array() ||
      seed["phrases"].empty() || !seed["threads"].is_object())
    return threads;
  const auto& writers = seed["writers"];
  const auto& phrases = seed["phrases"];
  const fnd::Json demo = demoWriter(dataDir);
  const auto now = fnd::Clock::now();
  int serial = 1;
  for (const auto& [rid, plan] : seed["threads"].items()) {
    const int count = plan.value("count", 0);
    const int own = plan.value("own", -1);
    fnd::Json list = fnd::Json::array();
    for (int i = 0; i < count; ++i) {
      const auto when = now - std::chrono::minutes(7 + i * kMinutesApart);
      fnd::Json writer = (i == own && demo.is_object()) ? demo : writers[(i * 3 + rid.size()) % writers.size()];
      fnd::Json comment = {{"commentId", "c" + std::to_string(serial++)},
                           {"comment", phrases[(i * 7 + rid.size()) % phrases.size()]},
                           {"createTime", commentStamp(when)},
                           {"userIP", "10.0.0." + std::to_string(10 + i % 200)},
                           {"parentID", ""},
                           {"checkState", 1},
                           {"isEditor", 0},
                           {"isTop", 0},
                           {"level", 1 + i % 5}};
      comment.update(writer);
      list.push_back(std::move(comment));
    }
    threads[rid] = std::move(list);
  }
  return threads;
}

fnd::Json& threadsOf(fnd::Json& store, const std::filesystem::path& dataDir) {
  if (!store.contains("comments")) store["comments"] = seededThreads(dataDir);
  return store["comments"];
}

// A whole positive number, or nothing.
std::optional<long> positive(const std::string& text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || value < 1) return std::nullopt;
  return value;
}

fnd::Json getCommentList(const ServiceCall& call, ServerState& state) {
  if (!call.has("rid")) return errorReply(code::kMissingParameter, "缺少参数：rid");
  const auto page = positive(call.param("page", "1"));
  const auto size = positive(call.param("psize", std::to_string(kDefaultPageSize)));
  if (!page || !size || *size > kMaxPageSize) return errorReply(code::kMissingParameter, "分页参数错误");
  return state.with([&](fnd::Json& store) {
    const fnd::Json& threads = threadsOf(store, state.dataDir());
    const fnd::Json thread = threads.contains(call.param("rid")) ? threads[call.param("rid")] : fnd::Json::array();
    const long total = static_cast<long>(thread.size());
    fnd::Json data = fnd::Json::array();
    for (long i = (*page - 1) * *size; i < total && i < *page * *size; ++i) data.push_back(thread[i]);
    return okReply({{"commentList", {{"pagetotal", (total + *size - 1) / *size}, {"data", data}}}});
  });
}

fnd::Json addComment(const ServiceCall& call, ServerState& state) {
  if (!call.has("rid")) return errorReply(code::kMissingParameter, "缺少参数：rid");
  if (call.param("comment").empty()) return errorReply(code::kMissingParameter, "评论内容不能为空");
  return state.with([&](fnd::Json& store) {
    fnd::Json writer = {{"userID", ""}, {"userName", "游客"}, {"userArea", ""}};
    const std::string token = call.param("token");
    const fnd::Json sessions = store.value("sessions", fnd::Json::object());
    const fnd::Json accounts = store.value("accounts", fnd::Json::object());
    if (sessions.is_object() && sessions.contains(token) && sessions[token].is_string()) {
      const std::string name = sessions[token].get<std::string>();
      const fnd::Json account = accounts.is_object() && accounts.contains(name) ? accounts[name] : fnd::Json::object();
      writer = {{"userID", account.value("uid", "")}, {"userName", account.value("nickName", name)}, {"userArea", ""}};
    }
    // Keys are added to the store before any reference into it is taken: its objects keep
    // their members in order, so a new key can move the others.
    const int serial = store.value("commentSerial", 0) + 1;
    store["commentSerial"] = serial;
    fnd::Json& threads = threadsOf(store, state.dataDir());
    if (!threads.contains(call.param("rid"))) threads[call.param("rid")] = fnd::Json::array();
    fnd::Json& thread = threads[call.param("rid")];
    if (!thread.is_array()) thread = fnd::Json::array();
    fnd::Json comment = {{"commentId", "n" + std::to_string(serial)},
                         {"comment", call.param("comment")},
                         {"createTime", commentStamp(fnd::Clock::now())},
                         {"rid", call.param("rid")},
                         {"rname", call.param("rname")},
                         {"userIP", "127.0.0.1"},
                         {"parentID", ""},
                         {"checkState", 0},
                         {"isEditor", 0},
                         {"isTop", 0},
                         {"level", 1}};
    comment.update(writer);
    thread.insert(thread.begin(), comment);
    return okReply({{"info", comment}});
  });
}

const HandlerRegistration kGetCommentList{"/Internet", "comment", "getCommentList_v2", getCommentList};
const HandlerRegistration kAddComment{"/Internet", "comment", "addComment_v2", addComment};

}  // namespace
}  // namespace standin
