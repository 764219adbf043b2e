#include "src/live/NewZhuanTiModel.hpp"

#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/model/RecordValue.hpp"

void NewZhuanTiModel::requestData(ItemsBlock finish, DataFailedBlock faild) {
  auto self = shared_from_this();
  ContentIndexRequest::send(
      ContentIndexRequest::pageParams(kPath),
      [self, finish](const fnd::Json& reply) {
        if (!record::isDictionary(reply)) {
          if (finish) finish(std::nullopt);
          return;
        }
        const fnd::Json& list = record::at(reply, "data");
        if (record::isArray(list) && record::isDictionary(list.front()))
          self->jiexiDic(record::at(list.front(), "data"));
        if (finish) finish(self->myData_);
      },
      [faild](const std::optional<ServiceError>& error) {
        if (!faild) return;
        faild(error);
        NSErrorBpExtension::makeToast(error);
      });
}

const NewZhuanTiModel::Items& NewZhuanTiModel::jiexiDic(const fnd::Json& entry) {
  if (!record::isDictionary(entry)) return myData_;
  const fnd::Json& data = record::at(entry, "data");
  if (!data.is_array()) return myData_;
  Items items;
  for (const auto& element : data)
    if (auto item = ZhuanTiItemModel::infoFromDic(element)) items.push_back(std::move(item));
  myData_ = std::move(items);
  return myData_;
}
