#include "src/live/Activitymodel.hpp"

#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/model/RecordValue.hpp"

void Activitymodel::requestData(ItemsBlock finish, DataFailedBlock faild) {
  auto self = shared_from_this();
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(kPath),
      [self, finish](const fnd::Json& reply) {
        if (!record::isDictionary(reply)) {
          if (finish) finish(std::nullopt);
          return;
        }
        const fnd::Json& tabs = record::at(reply, "tabs");
        if (record::isArray(tabs) && !tabs.empty()) self->jiexiDic(tabs.front());
        if (finish) finish(self->array_);
      },
      [faild](const std::optional<ServiceError>& error) {
        if (faild) faild(error);
      });
}

const Activitymodel::Items& Activitymodel::jiexiDic(const fnd::Json& tab) {
  if (!record::isDictionary(tab)) return array_;
  const fnd::Json& data = record::at(tab, "data");
  if (!data.is_array()) return array_;
  Items items;
  for (const auto& element : data)
    if (auto item = ActivityItemModel::infoWithDictionary(element)) items.push_back(std::move(item));
  array_ = std::move(items);
  return array_;
}
