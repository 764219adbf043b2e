/*
 * Turns a search text, or its absence, into one of two requests and hands the reply to
 * modelFinishBlock if one is set.
 */
#include "src/library/SearchViewCenter.hpp"

#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/library/KeywordSearch.hpp"

void SearchViewCenter::requestDataWithSearchText(const std::optional<std::string>& text) {
  // A shared_ptr must already own the model; on a stack instance shared_from_this throws.
  auto self = shared_from_this();
  // An empty string still counts as a text and goes to the keyword search.
  if (!text) {
    ContentIndexRequest::send(
        ContentIndexRequest::pageParams(ContentIndexRequest::kSearchHotWordsPath),
        [self](const fnd::Json& reply) {
          if (self->modelFinishBlock()) self->modelFinishBlock()(reply);
        },
        [self](const std::optional<ServiceError>&) {});
    return;
  }
  keyword_search::send({{"keyword", *text},
                        {"psize", kSuggestionPageSize},
                        {"lan", "1"},
                        {"otherAttrs", keyword_search::kShortAttrs},
                        {"contentMode", "1"}},
                       [self](const fnd::Json& data) {
                         if (self->modelFinishBlock()) self->modelFinishBlock()(data);
                       });
}
