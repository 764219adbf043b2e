/*
 * Fetches the topics' index page and parses its first element through jiexiDic into the list the
 * model keeps.
 */
#include "src/live/NewZhuanTiModel.hpp"

#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/live/IndexPageList.hpp"
#include "src/model/RecordValue.hpp"

void NewZhuanTiModel::requestData(ItemsBlock finish, DataFailedBlock faild) {
  auto self = shared_from_this();
  requestIndexPageList<Items>(
      kPath,
      [self](const fnd::Json& page) -> const Items& {
        const fnd::Json& list = record::at(page, "data");
        if (record::isArray(list) && record::isDictionary(list.front()))
          return self->jiexiDic(record::at(list.front(), "data"));
        // A page without a readable first element hands on the list kept from the last parse.
        return self->myData_;
      },
      std::move(finish),
      [faild](const std::optional<ServiceError>& error) {
        // Without a failed block the error is dropped, toast included.
        if (!faild) return;
        faild(error);
        NSErrorBpExtension::makeToast(error);
      });
}

const NewZhuanTiModel::Items& NewZhuanTiModel::jiexiDic(const fnd::Json& entry) {
  return readDataList(entry, &ZhuanTiItemModel::infoFromDic, myData_);
}
