/*
 * Turns a keyword or the caller's page dictionary into a keyword search and hands the reply to
 * modelFinishBlock. The dictionary operations first write the fixed entries, then add an order if
 * they have one, and meet in send().
 */
#include "src/library/ResultViewCenter.hpp"

#include "src/library/KeywordSearch.hpp"

namespace {

// What every ordered or further page writes into the caller's dictionary.
void writePageEntries(fnd::Json& params, const char* attrs) {
  // A null or other non-object value is replaced by an empty object, so that named entries can be
  // written. An orderby already there is left alone, which lets secarchXL go on in the order an
  // earlier call wrote.
  if (!params.is_object()) params = fnd::Json::object();
  params["psize"] = ResultViewCenter::kPageSize;
  params["lan"] = "1";
  params["ptype"] = "1";
  params["otherAttrs"] = attrs;
  params["contentMode"] = "1";
}

}  // namespace

void ResultViewCenter::requestDataWithSearchText(const std::optional<std::string>& keyword) {
  fnd::Json params = {
      {"psize", kPageSize}, {"lan", "1"}, {"otherAttrs", keyword_search::kShortAttrs}, {"contentMode", "1"}};
  if (keyword) params["keyword"] = *keyword;
  send(params);
}

void ResultViewCenter::createtime(fnd::Json& params) {
  writePageEntries(params, keyword_search::kShortAttrs);
  params["orderby"] = "createtime";
  send(params);
}

void ResultViewCenter::playcount(fnd::Json& params) {
  writePageEntries(params, keyword_search::kLongAttrs);
  params["orderby"] = "playcount";
  send(params);
}

void ResultViewCenter::secarchXL(fnd::Json& params) {
  writePageEntries(params, keyword_search::kShortAttrs);
  send(params);
}

void ResultViewCenter::send(const fnd::Json& params) {
  auto self = shared_from_this();
  keyword_search::send(keyword_search::paramsOf(params), [self](const fnd::Json& data) {
    // The block is looked up when the reply comes, so one replaced after sending counts; with none
    // set the reply is dropped.
    if (self->modelFinishBlock()) self->modelFinishBlock()(data);
  });
}
