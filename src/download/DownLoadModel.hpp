#pragma once

#include <memory>
#include <vector>

#include "src/datacenter/DataCenterLocalStorage.hpp"
#include "src/datacenter/TWModel.hpp"

class DownLoadInfo;

// The request model through which the downloads manager reaches the download store of the
// data centre. It keeps nothing of its own.
class DownLoadModel : public TWModel {
 public:
  using Text = DataCenterLocalStorage::Text;
  using FinishBlock = DataCenterLocalStorage::FinishBlock;
  using FailedBlock = DataCenterLocalStorage::FailedBlock;
  using FetchBlock = DataCenterLocalStorage::FetchBlock;
  using PageBlock = DataCenterLocalStorage::PageBlock;

  bool addDownLoadItemToDBWith(const std::shared_ptr<DownLoadInfo>& info, FinishBlock finish,
                               FailedBlock failed);
  void getDownLoadListByPage(long page, PageBlock finish, FailedBlock faild);
  void deleSingleDownLoadItemWithFilePath(const Text& filePath, FinishBlock finish, FailedBlock failed);
  void deleAllDownLoadItemsfinish(FinishBlock finish, FailedBlock failed);
  bool updateSingleItem(const std::shared_ptr<DownLoadInfo>& info, FinishBlock finish, FailedBlock failed);
  // Each record in order, with the same two blocks (so each runs once per record); empty
  // elements are skipped.
  void updateDownLoadItems(const std::vector<std::shared_ptr<DownLoadInfo>>& items, FinishBlock finish,
                           FailedBlock failed);
  void fetchDownLoadInfoByFilePath(const Text& filePath, FetchBlock finishBlock);
};
