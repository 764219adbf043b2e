/*
 * Requests the channel grid's index page and turns the reply into PinDaoItemModel records.
 * requestData hands a dictionary reply to jieDict, which finds the channels and stores them in
 * itemArr before the finished block receives the same list.
 */
#include "src/channel/PinDaoDownLoadModel.hpp"

#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/model/RecordValue.hpp"
#include "src/service/ZEVO_API_Log.hpp"

namespace {

// Answers a null value for a missing key or a non-dictionary, so lookups can be chained without
// checks between them. The null is static, so the returned reference stays valid.
const fnd::Json& valueAt(const fnd::Json& value, const char* key) {
  static const fnd::Json kNull;
  if (!value.is_object()) return kNull;
  const auto it = value.find(key);
  return it == value.end() ? kNull : *it;
}

}  // namespace

PinDaoDownLoadModel::ItemList PinDaoDownLoadModel::jieDict(const fnd::Json& dictionary) {
  ItemList items;
  const auto& pages = valueAt(dictionary, "data");
  // The conditional yields a copy, not a reference into the reply. Binding it to first keeps that
  // copy alive to the end of the function, which channels, a reference into it, relies on.
  const auto& first = pages.is_array() && !pages.empty() ? pages.front() : fnd::Json();
  const auto& channels = valueAt(valueAt(first, "data"), "data");
  if (channels.is_array()) {
    for (const auto& entry : channels) {
      auto item = std::make_shared<PinDaoItemModel>();
      item->titleStr = valueAt(entry, "title");
      item->clickTStr = valueAt(entry, "clickType");
      item->clickPStr = valueAt(entry, "clickParam");
      item->coverStr = valueAt(entry, "cover");
      item->productidStr = valueAt(entry, "productId");
      item->recommendidStr = valueAt(entry, "recommendid");
      items.push_back(std::move(item));
    }
  }
  itemArr_ = items;
  return items;
}

void PinDaoDownLoadModel::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  const auto params = ContentIndexRequest::pageParams(kPath);
  ZEVO_API_Log::console("dict = " + params.dump());
  // Keeps the model alive until the reply has been handled.
  auto self = shared_from_this();
  ContentIndexRequest::send(
      params,
      [self, finish](const fnd::Json& reply) {
        // On this path itemArr keeps the list of the previous reply.
        if (!record::isDictionary(reply)) {
          if (finish) finish(std::any());
          return;
        }
        auto items = self->jieDict(reply);
        if (finish) finish(items);
      },
      [faild](const std::optional<ServiceError>& error) {
        if (faild) faild(error);
      });
}
