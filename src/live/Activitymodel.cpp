/*
 * Requests the activities page and turns its first tab into tiles, which the model keeps in
 * array_.
 */
#include "src/live/Activitymodel.hpp"

#include "src/live/IndexPageList.hpp"
#include "src/model/RecordValue.hpp"

void Activitymodel::requestData(ItemsBlock finish, DataFailedBlock faild) {
  // The model must already be owned by a shared_ptr, or shared_from_this throws. The captured
  // pointer also keeps the returned reference to array_ valid.
  auto self = shared_from_this();
  requestIndexPageList<Items>(
      kPath,
      [self](const fnd::Json& page) -> const Items& {
        const fnd::Json& tabs = record::at(page, "tabs");
        // Without a tabs array the list from the previous parse is handed on.
        return record::isArray(tabs) ? self->jiexiDic(tabs.front()) : self->array_;
      },
      std::move(finish),
      [faild](const std::optional<ServiceError>& error) {
        if (faild) faild(error);
      });
}

const Activitymodel::Items& Activitymodel::jiexiDic(const fnd::Json& tab) {
  return readDataList(tab, &ActivityItemModel::infoWithDictionary, array_);
}
