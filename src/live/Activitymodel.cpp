#include "src/live/Activitymodel.hpp"

#include "src/live/IndexPageList.hpp"
#include "src/model/RecordValue.hpp"

void Activitymodel::requestData(ItemsBlock finish, DataFailedBlock faild) {
  auto self = shared_from_this();
  requestIndexPageList<Items>(
      kPath,
      [self](const fnd::Json& page) -> const Items& {
        const fnd::Json& tabs = record::at(page, "tabs");
        return record::isArray(tabs) ? self->jiexiDic(tabs.front()) : self->array_;
      },
      std::move(finish),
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
