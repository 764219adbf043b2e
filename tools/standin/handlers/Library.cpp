// The personal library of the service's "action" group: favourites (add, list, delete, check)
// and the play history (record, list, delete). Each user's lists live in memory, in the
// server's store under "library", keyed by the account logged in with the call's token, or by
// the token itself for a device without a logged-in user. Newest entries come first. List
// entries take their title, description and pictures from the programme details, the play
// catalogue or the live channels; an id found in none is listed under its own id.
#include <algorithm>
#include <chrono>

#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/PlayCatalogue.hpp"

namespace standin {
namespace {

// The store's list `kind` ("favourites", "history") of the call's user.
fnd::Json& libraryList(fnd::Json& store, const ServiceCall& call, const char* kind) {
  // The prefixes keep a token and an account with the same text apart. Token "t1" without a
  // session uses "device:t1"; once it is logged in as "u7" it uses "account:u7", and the device's
  // list is not merged into it.
  std::string user = "device:" + call.param("token");
  const fnd::Json& sessions = store["sessions"];
  if (auto it = sessions.find(call.param("token")); it != sessions.end() && it->is_string())
    user = "account:" + it->get<std::string>();
  // The indexing creates missing levels, and a new list becomes an empty array so that callers can
  // loop over it at once. The reference points into the store, so it must be used only within the
  // state.with callback that supplied the store.
  fnd::Json& list = store["library"][user][kind];
  if (!list.is_array()) list = fnd::Json::array();
  return list;
}

// Compares the exact text, so "01" is refused. Type "3" is the one libraryItem looks up among the
// live channels.
bool isLibraryContentType(const std::string& type) {
  return type == "1" || type == "2" || type == "3";
}

// The list entry of a content id under a content type.
fnd::Json libraryItem(ServerState& state, const std::string& id, const std::string& contentType) {
  // The id serves as the title until a catalogue supplies a better one, so an unknown id still
  // gives a usable entry.
  fnd::Json item = {{"contentId", id}, {"title", id}, {"contenttype", contentType}};
  if (contentType == "3") {
    item["liveId"] = id;
    if (auto channel = catalogue::entry(state, "play/live.json", id))
      item["title"] = channel->value("title", id);
    return item;
  }
  // The programme details come first, and only the members they have are copied. The play
  // catalogue is asked only when there are no details, and adds just a title.
  if (auto details = catalogue::entry(state, "program/details.json", id)) {
    for (const char* key : {"title", "description", "himgM7", "imgM7", "productId", "length"})
      if (details->contains(key)) item[key] = (*details)[key];
  } else if (auto play = catalogue::entry(state, "play/ondemand.json", id)) {
    item["title"] = play->value("title", id);
  }
  return item;
}

// A missing, empty, non-numeric or out-of-range text gives the fallback, but a number below 1
// becomes 1: psize "0" means one entry per page, not the default size. Trailing text is ignored,
// so "12abc" reads as 12.
long long libraryPageNumber(const ServiceCall& call, const char* key, long long fallback) {
  try {
    return std::max(1LL, std::stoll(call.param(key, std::to_string(fallback))));
  } catch (...) {
    return fallback;
  }
}

// The page of `entries` (already of one type) that pno and psize name.
fnd::Json libraryPage(const ServiceCall& call, const fnd::Json& entries, long long defaultSize) {
  const long long size = libraryPageNumber(call, "psize", defaultSize);
  // Page 3 of size 10 starts at index 20 and ends before index 30. A start beyond the last entry
  // gives an empty page.
  const long long first = (libraryPageNumber(call, "pno", 1) - 1) * size;
  fnd::Json page = fnd::Json::array();
  for (long long i = first; i < static_cast<long long>(entries.size()) && i < first + size; ++i)
    page.push_back(entries[static_cast<std::size_t>(i)]);
  return page;
}

// Returns the first key the call lacks, or the empty text when all are there. It does not look at
// values, so callers that need a non-empty id test that themselves.
std::string libraryMissing(const ServiceCall& call, std::initializer_list<const char*> keys) {
  for (const char* key : keys)
    if (!call.has(key)) return key;
  return {};
}

fnd::Json addFavourite(const ServiceCall& call, ServerState& state) {
  if (auto key = libraryMissing(call, {"contentid", "contentType"}); !key.empty())
    return errorReply(code::kMissingParameter, "缺少参数：" + key);
  const std::string id = call.param("contentid"), type = call.param("contentType");
  if (id.empty() || !isLibraryContentType(type)) return errorReply(code::kMissingParameter, "节目编号无效");
  state.with([&](fnd::Json& store) {
    fnd::Json& list = libraryList(store, call, "favourites");
    // The new entry goes in first and an older one with the same id and type is left out, so
    // adding C to A, B, C gives C, A, B. The same id under another type is a separate favourite
    // and stays.
    fnd::Json kept = fnd::Json::array();
    kept.push_back({{"contentId", id}, {"contentType", type}});
    for (auto& entry : list)
      if (entry["contentId"] != id || entry["contentType"] != type) kept.push_back(entry);
    list = std::move(kept);
  });
  return okReply();
}

fnd::Json listFavourites(const ServiceCall& call, ServerState& state) {
  const std::string type = call.param("contentType");
  // Filtering by type comes before paging, so page numbers and total count only this type. Just
  // the ids are copied out, and the catalogue lookups wait until the store callback has ended, for
  // the requested page alone.
  fnd::Json ofType = fnd::Json::array();
  state.with([&](fnd::Json& store) {
    for (auto& entry : libraryList(store, call, "favourites"))
      if (entry["contentType"] == type) ofType.push_back(entry["contentId"]);
  });
  fnd::Json data = fnd::Json::array();
  for (auto& id : libraryPage(call, ofType, 10))
    data.push_back(libraryItem(state, id.get<std::string>(), type));
  return okReply({{"info", {{"data", std::move(data)}, {"total", ofType.size()}}}});
}

fnd::Json deleteFavourite(const ServiceCall& call, ServerState& state) {
  if (auto key = libraryMissing(call, {"contentid", "contentType"}); !key.empty())
    return errorReply(code::kMissingParameter, "缺少参数：" + key);
  const std::string id = call.param("contentid"), type = call.param("contentType");
  state.with([&](fnd::Json& store) {
    fnd::Json& list = libraryList(store, call, "favourites");
    fnd::Json kept = fnd::Json::array();
    // An entry survives if it has another type, or if an id was given and differs from its own. An
    // empty contentid therefore removes every favourite of the type. Removing something that is
    // not listed still answers success.
    for (auto& entry : list)
      if (entry["contentType"] != type || (!id.empty() && entry["contentId"] != id)) kept.push_back(entry);
    list = std::move(kept);
  });
  return okReply();
}

fnd::Json checkFavourite(const ServiceCall& call, ServerState& state) {
  if (auto key = libraryMissing(call, {"contentid"}); !key.empty())
    return errorReply(code::kMissingParameter, "缺少参数：" + key);
  // The content type is not considered: a favourite of any type with this id counts.
  bool in = false;
  state.with([&](fnd::Json& store) {
    for (auto& entry : libraryList(store, call, "favourites"))
      in = in || entry["contentId"] == call.param("contentid");
  });
  return okReply({{"info", {{"in", in ? 1 : 0}}}});
}

fnd::Json addPlayed(const ServiceCall& call, ServerState& state) {
  // The id parameter is spelled contentId here, while the favourites calls read contentid.
  if (auto key = libraryMissing(call, {"contentId", "contentType", "playedtime", "indexid"}); !key.empty())
    return errorReply(code::kMissingParameter, "缺少参数：" + key);
  const std::string id = call.param("contentId"), type = call.param("contentType");
  if (id.empty() || !isLibraryContentType(type)) return errorReply(code::kMissingParameter, "节目编号无效");
  // Whole seconds since the epoch, stored as a number and handed back unchanged by listPlayed.
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  state.with([&](fnd::Json& store) {
    fnd::Json& list = libraryList(store, call, "history");
    fnd::Json kept = fnd::Json::array();
    // Playing something again replaces its old entry and moves it to the front with the new
    // position. The page-number parser reads playedtime too, so zero, negative or malformed
    // positions are stored as 1.
    kept.push_back({{"contentId", id},
                    {"contentType", type},
                    {"playedtime", libraryPageNumber(call, "playedtime", 1)},
                    {"indexid", call.param("indexid")},
                    {"time", now}});
    for (auto& entry : list)
      if (entry["contentId"] != id || entry["contentType"] != type) kept.push_back(entry);
    list = std::move(kept);
  });
  return okReply();
}

fnd::Json listPlayed(const ServiceCall& call, ServerState& state) {
  const std::string type = call.param("contentType");
  // Whole entries are copied, unlike in listFavourites, because the position, time and indexid
  // kept with each play must be joined to the catalogue data below. The default page holds 40, and
  // info is the bare array without a total.
  fnd::Json ofType = fnd::Json::array();
  state.with([&](fnd::Json& store) {
    for (auto& entry : libraryList(store, call, "history"))
      if (entry["contentType"] == type) ofType.push_back(entry);
  });
  fnd::Json info = fnd::Json::array();
  for (auto& entry : libraryPage(call, ofType, 40)) {
    fnd::Json item = libraryItem(state, entry["contentId"].get<std::string>(), type);
    item["playedtime"] = entry["playedtime"];
    item["time"] = entry["time"];
    item["indexid"] = entry["indexid"];
    info.push_back(std::move(item));
  }
  return okReply({{"info", std::move(info)}});
}

// contentIds: ids joined by ",", or the empty text for every entry of the type.
fnd::Json deletePlayed(const ServiceCall& call, ServerState& state) {
  if (auto key = libraryMissing(call, {"contentIds", "contentType"}); !key.empty())
    return errorReply(code::kMissingParameter, "缺少参数：" + key);
  // Commas around both the list and each id make the search match whole ids: "12,345" becomes
  // ",12,345,", which contains ",345," but not ",34,". An empty parameter becomes ",,", the sign
  // to delete the whole type.
  const std::string ids = "," + call.param("contentIds") + ",", type = call.param("contentType");
  const bool all = ids == ",,";
  state.with([&](fnd::Json& store) {
    fnd::Json& list = libraryList(store, call, "history");
    fnd::Json kept = fnd::Json::array();
    for (auto& entry : list) {
      const bool named = ids.find("," + entry["contentId"].get<std::string>() + ",") != std::string::npos;
      // The type must match even when everything is to go, so the history of the other types is
      // kept.
      if (entry["contentType"] != type || !(all || named)) kept.push_back(entry);
    }
    list = std::move(kept);
  });
  return okReply();
}

const HandlerRegistration kAddFavourite{"/Internet", "action", "addfavourite_v2", addFavourite};
const HandlerRegistration kListFavourites{"/Internet", "action", "favouritelist_v2", listFavourites};
const HandlerRegistration kDeleteFavourite{"/Internet", "action", "delfavourite_v2", deleteFavourite};
const HandlerRegistration kCheckFavourite{"/Internet", "action", "checkProgramInCollect", checkFavourite};
const HandlerRegistration kAddPlayed{"/Internet", "action", "addplayed_v2", addPlayed};
const HandlerRegistration kListPlayed{"/Internet", "action", "playedlist_v2", listPlayed};
const HandlerRegistration kDeletePlayed{"/Internet", "action", "delplayed_v2", deletePlayed};

}  // namespace
}  // namespace standin
