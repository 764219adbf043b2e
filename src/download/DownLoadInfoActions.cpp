// The record's own download operations, which hand it to the downloads manager.
#include "src/download/DownLoadManager.hpp"
#include "src/model/DownLoadInfo.hpp"

bool DownLoadInfo::startDownload() {
  return DownLoadManager::sharedInstance()->startDownload(self<DownLoadInfo>());
}

void DownLoadInfo::pauseDownLoad() {
  DownLoadManager::sharedInstance()->pauseDownload(self<DownLoadInfo>());
}

void DownLoadInfo::cancelDownLoad() {
  DownLoadManager::sharedInstance()->cancelDownload(self<DownLoadInfo>());
}
