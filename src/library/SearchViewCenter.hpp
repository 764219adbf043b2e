#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/datacenter/TWModel.hpp"

// The search screen's requests: the hot words (a content-index page through the data centre)
// and the suggestions for a typed text (a keyword search of ten). The caller makes one model
// per request, sets modelFinishBlock and sends; the request keeps the model alive until its
// reply has been handed on. modelFailedBlock is never called.
//
// modelFinishBlock receives an fnd::Json: for the hot words the whole reply dictionary (only
// a reply the data centre accepts arrives), for a suggestion the value at info → data (null
// when the request failed or the reply has none).
class SearchViewCenter : public TWModel, public std::enable_shared_from_this<SearchViewCenter> {
 public:
  static constexpr const char* kSuggestionPageSize = "10";

  // None: the hot words. A text: the suggestions for it, sent as typed (no minimum length).
  void requestDataWithSearchText(const std::optional<std::string>& text);
};
