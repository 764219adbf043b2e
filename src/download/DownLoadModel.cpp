/*
 * Passes each request for download records on to the one shared store, together with the caller's
 * blocks, and returns the store's own answer where there is one. Only the batch update does more,
 * sending a list through the store record by record.
 */
#include "src/download/DownLoadModel.hpp"

#include "src/datacenter/DataCenter.hpp"
#include "src/model/DownLoadInfo.hpp"

namespace {

// Looked up again on each call, so no reference to the store is held between calls.
DataCenterLocalStorage& store() {
  return DataCenter::sharedDataCenter();
}

}  // namespace

bool DownLoadModel::addDownLoadItemToDBWith(const std::shared_ptr<DownLoadInfo>& info, FinishBlock finish,
                                            FailedBlock failed) {
  return store().addDownLoaderwithMedia(info, std::move(finish), std::move(failed));
}

void DownLoadModel::getDownLoadListByPage(long page, PageBlock finish, FailedBlock faild) {
  store().getDownLoadersForPage(page, std::move(finish), std::move(faild));
}

void DownLoadModel::deleSingleDownLoadItemWithFilePath(const Text& filePath, FinishBlock finish,
                                                       FailedBlock failed) {
  store().removeDownLoaderWithPath(filePath, std::move(finish), std::move(failed));
}

void DownLoadModel::deleAllDownLoadItemsfinish(FinishBlock finish, FailedBlock failed) {
  store().removeAllDownLoadersFinishBlock(std::move(finish), std::move(failed));
}

bool DownLoadModel::updateSingleItem(const std::shared_ptr<DownLoadInfo>& info, FinishBlock finish,
                                     FailedBlock failed) {
  return store().updateDownLoaderwithMedia(info, std::move(finish), std::move(failed));
}

void DownLoadModel::updateDownLoadItems(const std::vector<std::shared_ptr<DownLoadInfo>>& items,
                                        FinishBlock finish, FailedBlock failed) {
  const auto records = items;  // a block may change the list it came from
  for (const auto& item : records) {
    // The blocks are copied here, not moved as elsewhere, because the next record needs them too.
    // The returned bool is dropped, so a refused record does not stop those after it.
    if (item) store().updateDownLoaderwithMedia(item, finish, failed);
  }
}

void DownLoadModel::fetchDownLoadInfoByFilePath(const Text& filePath, FetchBlock finishBlock) {
  // The null stands for the failed block, which this method does not take from its caller.
  store().fetchDownLoadItemFromDBByFilePath(filePath, std::move(finishBlock), nullptr);
}
