#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"

// The results screen's requests: the first page of a keyword in the service's own order, the
// first page newest first or most played first, and any further page. The caller makes one
// model per request, sets modelFinishBlock and sends; the request keeps the model alive until
// its reply has been handed on. modelFinishBlock receives the value at info → data as an
// fnd::Json (null when the request failed or the reply has none), once per request the
// service client completes. modelFailedBlock is never called.
//
// The three operations on a dictionary write their fixed entries into the caller's
// dictionary, so that it keeps them for the next page, and send a copy of it; its other
// entries (`keyword`, `pno`, and for a further page `orderby`) go out as the caller left them.
class ResultViewCenter : public TWModel, public std::enable_shared_from_this<ResultViewCenter> {
 public:
  static constexpr const char* kPageSize = "20";

  // The first page in the service's order: no page number, order or programme type. Without
  // a keyword none is sent.
  void requestDataWithSearchText(const std::optional<std::string>& keyword);
  // The first page newest first, and most played first (with the long attribute list).
  void createtime(fnd::Json& params);
  void playcount(fnd::Json& params);
  // The page named by `pno`, in the order the dictionary already names.
  void secarchXL(fnd::Json& params);

 private:
  void send(const fnd::Json& params);
};
