/*
 * Completes the caller's dictionary and sends it as one GET request, passing the answer to the
 * blocks set on the model. The fixed parameters are written last, just before sending, so they win
 * over the same keys from a query.
 */
#include "src/channel/TheaterSearchCenter.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/model/RecordValue.hpp"
#include "src/support/ZEVO_Log.hpp"

void TheaterSearchCenter::writeFixedParameters(fnd::Json& dic) {
  if (!dic.is_object()) dic = fnd::Json::object();
  dic["ptype"] = "1";
  dic["lan"] = "1";
  // A query's own psize is overwritten here, which keeps pages at the 20 rows the list's footer
  // test expects.
  dic["psize"] = kPageSize;
  dic["otherAttrs"] = kOtherAttrs;
  dic["contentMode"] = "1";
}

void TheaterSearchCenter::addQueryPairs(fnd::Json& dic, const std::string& query) {
  if (!dic.is_object()) dic = fnd::Json::object();
  std::size_t start = 0;
  while (start <= query.size()) {
    // Without a further "&" the piece runs to the end of the text. For "k=v&" the last piece is
    // empty and skipped, and start then passes the size, ending the loop.
    const std::size_t amp = std::min(query.find('&', start), query.size());
    const std::string piece = query.substr(start, amp - start);
    start = amp + 1;
    const std::size_t eq = piece.find('=');
    if (eq == std::string::npos) continue;
    // "a=b=c" gives a the value b.
    const std::size_t end = piece.find('=', eq + 1);
    dic[piece.substr(0, eq)] = piece.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
  }
}

std::string TheaterSearchCenter::searchURL() {
  // If the setting is absent the address begins at "/Internet?".
  return fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + kSearchGroup;
}

void TheaterSearchCenter::requestDataWithSearchText(fnd::Json& dic) {
  writeFixedParameters(dic);
  ZEVO_Log::DebugLog("cinema search with the plain operation");
  send(dic);
}

void TheaterSearchCenter::playcount(fnd::Json& dic) {
  dic["orderby"] = "playcount";
  writeFixedParameters(dic);
  send(fnd::Json(dic));
}

void TheaterSearchCenter::createtime(fnd::Json& dic) {
  dic["orderby"] = "createtime";
  writeFixedParameters(dic);
  send(fnd::Json(dic));
}

void TheaterSearchCenter::secarchSX(fnd::Json& dic) {
  writeFixedParameters(dic);
  send(fnd::Json(dic));
}

void TheaterSearchCenter::secarchXL(fnd::Json& dic) {
  writeFixedParameters(dic);
  send(fnd::Json(dic));
}

void TheaterSearchCenter::secarchSXT(fnd::Json& dic) {
  writeFixedParameters(dic);
  send(fnd::Json(dic));
}

void TheaterSearchCenter::send(const fnd::Json& params) {
  // Requires a shared_ptr owner; a centre on the stack would throw here.
  auto self = shared_from_this();
  DataCenter::sharedDataCenter().requestDataWithParams(
      params, searchURL(), "GET",
      [self](const fnd::Json& reply) {
        const fnd::Json& data = record::at(record::at(reply, "info"), "data");
        if (self->modelFinishBlock()) self->modelFinishBlock()(data);
      },
      [self](const std::optional<ServiceError>& error) {
        if (self->modelFailedBlock()) self->modelFailedBlock()(error);
      });
}
