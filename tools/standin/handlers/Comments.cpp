// Comments of a programme or live channel (`ac=comment`), kept in the store under "comments"
// by `rid`, newest first. A resource asked for the first time starts with 23 made-up comments
// spread over the last day and a half (one by the demo account), so that its list has two
// pages. `f=getCommentList_v2` (`rid`, `page` from 1, `psize` 20 by default) answers
// `commentList` with `pagetotal` and the page's `data`; `f=addComment_v2` (`rid`, `comment`,
// `rname`, `productId`) stores the comment under the logged-in account's `uid` and nickname, or
// as the guest "游客", and answers it as `info`.
#include <algorithm>
#include <chrono>

#include "platform/foundation/Dates.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/LiveDays.hpp"
#include "tools/standin/handlers/Sessions.hpp"

namespace standin {
namespace {

constexpr int kSeededComments = 23;
constexpr int kDefaultPageSize = 20;
constexpr auto kSeedSpacing = std::chrono::minutes(97);

struct Writer {
  const char* uid;
  const char* name;
  const char* area;
};
constexpr Writer kWriters[] = {{"30001", "山间小溪", "四川"},   {"30002", "追剧达人", "上海"},
                               {"20001", "小鹿看世界", "北京"}, {"30003", "晚风", "广东"},
                               {"30004", "老电影迷", "陕西"}};
constexpr const char* kTexts[] = {"画面太美了，每一帧都能当壁纸。", "主持人好有趣，笑到停不下来。",
                                  "第一次看直播，体验不错！",       "求下一期的预告～",
                                  "配乐很赞，有人知道片尾曲叫什么吗？", "这期嘉宾太有才了。",
                                  "已经推荐给家里人一起看了。",     "坐等更新，催更催更！"};

fnd::Json comment(const std::string& rid, int n, const Writer& writer, const std::string& text,
                  fnd::TimePoint when) {
  return {{"commentId", "c-" + rid + "-" + std::to_string(n)},
          {"comment", text},
          {"createTime", livedays::stamp(when)},
          {"userID", writer.uid},
          {"userName", writer.name},
          {"userArea", writer.area},
          {"userIP", "127.0.0.1"},
          {"parentID", ""},
          {"checkState", 1},
          {"isEditor", 0},
          {"isTop", 0},
          {"level", 1}};
}

// The comments of the resource, made up on first use.
fnd::Json& commentsOf(fnd::Json& store, const std::string& rid) {
  fnd::Json& all = store["comments"];
  if (!all.contains(rid)) {
    fnd::Json seeded = fnd::Json::array();
    const auto now = fnd::Clock::now();
    for (int n = 0; n < kSeededComments; ++n) {
      const Writer& writer = kWriters[n % std::size(kWriters)];
      seeded.push_back(comment(rid, kSeededComments - n, writer, kTexts[n % std::size(kTexts)],
                               now - std::chrono::minutes(3) - n * kSeedSpacing));
    }
    all[rid] = std::move(seeded);
  }
  return all[rid];
}

long positive(const std::string& text, long fallback) {
  try {
    const long value = std::stol(text);
    return value > 0 ? value : fallback;
  } catch (...) {
    return fallback;
  }
}

fnd::Json commentList(const ServiceCall& call, ServerState& state) {
  const std::string rid = call.param("rid");
  if (rid.empty()) return errorReply(code::kMissingParameter, "缺少参数：rid");
  const long page = positive(call.param("page"), 1);
  const long size = positive(call.param("psize"), kDefaultPageSize);
  return state.with([&](fnd::Json& store) {
    const fnd::Json& comments = commentsOf(store, rid);
    const long total = static_cast<long>(comments.size());
    // A page size past the whole thread is one page; a page past the last is empty. Neither
    // multiplies a huge number that a request may carry.
    const long pageSize = std::min(size, std::max(total, 1L));
    const long pages = (total + pageSize - 1) / pageSize;
    fnd::Json data = fnd::Json::array();
    if (page <= pages)
      for (long i = (page - 1) * pageSize; i < std::min(total, page * pageSize); ++i) data.push_back(comments[i]);
    return okReply({{"commentList", {{"pagetotal", pages}, {"data", data}}}});
  });
}

fnd::Json addComment(const ServiceCall& call, ServerState& state) {
  for (const char* key : {"rid", "comment"})
    if (call.param(key).empty()) return errorReply(code::kMissingParameter, std::string("缺少参数：") + key);
  return state.with([&](fnd::Json& store) {
    const std::string rid = call.param("rid");
    const auto user = sessions::userOf(store, call);
    fnd::Json& comments = commentsOf(store, rid);
    const Writer writer{user ? user->uid.c_str() : "", user ? user->nickName.c_str() : "游客", "北京"};
    fnd::Json made = comment(rid, static_cast<int>(comments.size()) + 1, writer, call.param("comment"),
                             fnd::Clock::now());
    made["rname"] = call.param("rname");
    made["productId"] = call.param("productId");
    comments.insert(comments.begin(), made);
    return okReply({{"info", made}});
  });
}

const HandlerRegistration kCommentList{"/Internet", "comment", "getCommentList_v2", commentList};
const HandlerRegistration kAddComment{"/Internet", "comment", "addComment_v2", addComment};

}  // namespace
}  // namespace standin
