/*
 * Requests the home tab's content and turns the replies into what the screens use. Area pages and
 * searches pass the reply on as Json inside a std::any, while the drop-down and the filter
 * categories are first parsed into lists of models. The receiver has to any_cast to exactly the
 * type delivered, and the two parsed requests can also deliver an empty std::any.
 */
#include "src/home/MasterCategoryModel.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/model/RecordValue.hpp"

namespace {

// The request of a fixed content-index page; `parse` turns a non-empty dictionary into the
// result, anything else gives the finished block an empty value.
template <class Parse>
void requestIndexPage(const std::string& path, TWModel::ModelFinishBlock finish,
                      TWModel::ModelFailedBlock faild, Parse parse) {
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(path),
      [finish, parse](const fnd::Json& reply) {
        if (!finish) return;
        if (!record::isDictionary(reply)) {
          finish(std::any{});
          return;
        }
        finish(parse(reply));
      },
      [faild](const std::optional<ServiceError>& error) {
        if (faild) faild(error);
      });
}

// A string property takes text as it is and a number as its decimal text.
std::optional<std::string> deliveredText(const fnd::Json& value) {
  // The text "7" and the number 7 both become "7", and 1.5 becomes "1.5"; null, booleans, arrays
  // and objects give no text.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  if (value.is_number()) return value.dump();
  return std::nullopt;
}

}  // namespace

// ---- area pages and the programme search

void MasterCategoryModel::setPath(const std::optional<std::string>& path) {
  // The stored request path is a plain string, so this flag is what tells "no path" from an empty
  // one when path() is asked.
  hasRequestPath_ = path.has_value();
  setRequestPath(path.value_or(""));
}

std::optional<std::string> MasterCategoryModel::path() const {
  if (!hasRequestPath_) return std::nullopt;
  return requestPath();
}

void MasterCategoryModel::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(requestPath()),
      [finish](const fnd::Json& reply) {
        if (finish) finish(reply);
      },
      [faild](const std::optional<ServiceError>& error) {
        if (faild) faild(error);
      });
}

// Splits the query at "&" and then adds the fixed parameters. "a=1&b=&c=x=y&d" gives a as "1" and
// b as empty, while c, with two equals signs, and d, with none, are left out. A repeated key keeps
// its last value.
fnd::Json MasterCategoryModel::searchParams(const std::optional<std::string>& query, int page) {
  fnd::Json params = fnd::Json::object();
  if (query) {
    std::size_t start = 0;
    while (start <= query->size()) {
      // Without a further "&" the find gives npos, which is cut to the query's length. The last
      // piece then moves start past the end and stops the loop; for "a=1", start goes from 0 to 4.
      const std::size_t amp = std::min(query->find('&', start), query->size());
      const std::string piece = query->substr(start, amp - start);
      start = amp + 1;
      const std::size_t eq = piece.find('=');
      // Exactly two parts: one equals sign (a trailing one gives an empty value).
      if (eq == std::string::npos || piece.find('=', eq + 1) != std::string::npos) continue;
      params[piece.substr(0, eq)] = piece.substr(eq + 1);
    }
  }
  // These are written after the query's own pairs and so replace any of the same name: a query
  // with "pno=9" still asks for page 2 when page is 2.
  params["pno"] = std::to_string(page);
  params["ptype"] = "1";
  params["lan"] = "1";
  params["psize"] = kPageSize;
  params["otherAttrs"] = kOtherAttrs;
  params["contentMode"] = "1";
  return params;
}

// The server's address is read from the user defaults on each call, so a changed setting counts
// from the next search on.
std::string MasterCategoryModel::searchURL() {
  return fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + kSearchGroup;
}

// The path and currentPage are read when this is called; changing them afterwards does not affect
// the request already sent.
void MasterCategoryModel::searchData(ModelFinishBlock finish, ModelFailedBlock faild) {
  DataCenter::sharedDataCenter().requestDataWithParams(
      searchParams(path(), currentPage), searchURL(), "GET",
      [finish](const fnd::Json& reply) {
        if (finish) finish(reply);
      },
      [faild](const std::optional<ServiceError>& error) {
        if (faild) faild(error);
      });
}

// ---- the category drop-down

void MasterLeftTableModel::setValuesForKeysWithDictionary(const fnd::Json& dictionary) {
  if (!dictionary.is_object()) return;
  // Pairs each key with the member it fills. A key that is absent leaves its member alone, while
  // one with a null value empties it.
  const std::pair<const char*, Text*> fields[] = {{"title", &title},           {"clickType", &clickType},
                                                  {"clickParam", &clickParam}, {"productId", &productId},
                                                  {"cover", &cover},           {"recommendid", &recommendid}};
  for (const auto& [key, field] : fields)
    if (auto it = dictionary.find(key); it != dictionary.end()) *field = deliveredText(*it);
}

long MasterLeftTableModel::productIdValue() const {
  return productId ? record::integerValue(*productId) : 0;
}

// An element that is not an object still gives an entry, with its fields unset, so the entries
// keep the positions of the array.
MasterLeftTableModel::List MasterLeftTableModel::jiexishuzu(const fnd::Json& array) {
  List entries;
  if (!array.is_array()) return entries;
  for (const auto& element : array) {
    auto entry = std::make_shared<MasterLeftTableModel>();
    entry->setValuesForKeysWithDictionary(element);
    entries.push_back(std::move(entry));
  }
  return entries;
}

void MasterLeftTableModel::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  requestIndexPage(ContentIndexRequest::kHomeLeftMenuPath, std::move(finish), std::move(faild),
                   [](const fnd::Json& reply) { return std::any(jiexishuzu(record::at(reply, "data"))); });
}

// ---- the filter categories

void MsterRightSelectModel::setValuesForKeysWithDictionary(const fnd::Json& dictionary) {
  if (!dictionary.is_object()) return;
  if (auto it = dictionary.find("title"); it != dictionary.end()) title = deliveredText(*it);
  if (auto it = dictionary.find("clickParam"); it != dictionary.end()) clickParam = deliveredText(*it);
  // Both numbers are read only when their key is there, so a dictionary without them leaves the
  // present values.
  if (dictionary.contains("imgtype")) imgtype = record::integer(dictionary, "imgtype");
  if (dictionary.contains("clickType")) clickType = record::integer(dictionary, "clickType");
}

// Builds one group per category, each opening with the "all" option, and a last group for the
// order. Categories with 3 and 0 options give groups of 4, 1 and 2. Anything but an array gives no
// groups at all, while an empty array still gives the last one.
std::vector<MsterRightSelectModel::List> MsterRightSelectModel::jiexishuzu(const fnd::Json& categorys) {
  std::vector<List> groups;
  if (!categorys.is_array()) return groups;
  const auto titled = [](const char* text) {
    auto option = std::make_shared<MsterRightSelectModel>();
    option->title = text;
    return option;
  };
  for (const auto& category : categorys) {
    List group{titled(kAllTitle)};
    // A category that is no object or has no "data" array keeps only its "all" option, so the
    // groups still line up with the categories.
    if (const fnd::Json* options = category.is_object() ? fnd::json::array(category, "data") : nullptr)
      for (const auto& element : *options) {
        auto option = std::make_shared<MsterRightSelectModel>();
        option->setValuesForKeysWithDictionary(element);
        group.push_back(std::move(option));
      }
    groups.push_back(std::move(group));
  }
  groups.push_back({titled(kNewestTitle), titled(kHottestTitle)});
  return groups;
}

void MsterRightSelectModel::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  requestIndexPage(
      ContentIndexRequest::kHomeRightSelectPath, std::move(finish), std::move(faild),
      [](const fnd::Json& reply) { return std::any(jiexishuzu(record::at(reply, "categorys"))); });
}
