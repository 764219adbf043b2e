#include "src/download/DownLoadManager.hpp"

#include <algorithm>
#include <any>
#include <iostream>
#include <mutex>
#include <system_error>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/Http.hpp"
#include "platform/media/MediaContainer.hpp"
#include "src/datacenter/DataCenterLocalStorage.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/download/BreakpointsDownLoadOperation.hpp"
#include "src/download/DownLoadModel.hpp"
#include "src/download/MoveFile.hpp"
#include "src/model/DownLoadInfo.hpp"

namespace fs = std::filesystem;

namespace {

constexpr double kProgressStep = 0.001;

std::mutex sharedMutex;
std::shared_ptr<DownLoadManager> sharedManager;

ServiceError managerError(int code, const char* description) {
  return *NSErrorBpExtension::errorWithCode(code, description);
}

void report(const DownLoadManager::FailedBlock& block, const ServiceError& error) {
  if (block) block(error);
}

// Letters, digits, "-" and "_": a content id names files in the download folders.
bool isSafeContentID(const std::optional<std::string>& contentID) {
  if (!contentID || contentID->empty()) return false;
  return std::all_of(contentID->begin(), contentID->end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// True when `path` names an entry directly inside `folder`.
bool isInside(const fs::path& folder, const std::optional<std::string>& path) {
  if (!path || path->empty()) return false;
  fs::path normal = fs::path(*path).lexically_normal();
  if (!normal.is_absolute() || !normal.has_filename()) return false;
  if (normal.filename() == "." || normal.filename() == "..") return false;
  fs::path root = folder.lexically_normal();
  if (!root.has_filename()) root = root.parent_path();
  return normal.parent_path() == root;
}

// Where a record's file lies: its path, or a bare name inside the folder; none when that
// would be outside the folder.
std::optional<fs::path> placeInFolder(const fs::path& folder, const std::string& path) {
  fs::path place = fs::path(path).is_absolute() ? fs::path(path) : folder / path;
  if (!isInside(folder, place.string())) return std::nullopt;
  return place.lexically_normal();
}

bool startsWith(const std::optional<std::string>& text, const std::string& prefix) {
  return text && text->compare(0, prefix.size(), prefix) == 0;
}

void logRemoveFailure(const std::string& path, const std::error_code& ec) {
  std::cerr << "remove " << path << " file failed!\nError:" << ec.message() << "\n";
}

// Removes the file when it exists; false when it exists and stays.
bool removeIfPresent(const std::optional<std::string>& path) {
  if (!path || path->empty()) return true;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(*path, ec))) return true;
  if (fs::remove(*path, ec) && !ec) return true;
  logRemoveFailure(*path, ec);
  return false;
}

bool isCellular(int status) {
  return status == 1 || status == 3 || status == 4;
}

// The network status a poster put in the notification: a number of any kind, or its text.
int statusOf(const std::any& object) {
  if (auto* v = std::any_cast<int>(&object)) return *v;
  if (auto* v = std::any_cast<long>(&object)) return static_cast<int>(*v);
  if (auto* v = std::any_cast<long long>(&object)) return static_cast<int>(*v);
  if (auto* v = std::any_cast<unsigned>(&object)) return static_cast<int>(*v);
  if (auto* v = std::any_cast<double>(&object)) return static_cast<int>(*v);
  if (auto* v = std::any_cast<std::string>(&object)) return std::atoi(v->c_str());
  return 0;
}

// Cancels the record's transfer; a running download becomes paused.
void stopTransfer(const std::shared_ptr<DownLoadInfo>& info) {
  if (info->dopration()) info->dopration()->cancel();
  info->setDopration(nullptr);
  if (info->downStatus() == DownLoadInfo::kStatusDownloading)
    info->setDownStatus(DownLoadInfo::kStatusPaused);
}

}  // namespace

std::shared_ptr<DownLoadManager> DownLoadManager::sharedInstance() {
  std::lock_guard lock(sharedMutex);
  if (!sharedManager) sharedManager = std::make_shared<DownLoadManager>();
  return sharedManager;
}

void DownLoadManager::resetSharedInstance() {
  std::shared_ptr<DownLoadManager> old;
  {
    std::lock_guard lock(sharedMutex);
    old.swap(sharedManager);
  }
}

fs::path DownLoadManager::rootDirectory() {
  return fnd::AppHome::documents() / "DOWNLAODPATH";
}
fs::path DownLoadManager::rootCacheDirectory() {
  return fnd::AppHome::caches() / "DOWNLAODCACHEPATH";
}
fs::path DownLoadManager::downPicDirectory() {
  return fnd::AppHome::documents() / "DOWNLAODPICPATH";
}

DownLoadManager::DownLoadManager() : downLoadModel_(std::make_shared<DownLoadModel>()) {
  // Every stored record, page after page (a page holds at most 40).
  for (long page = 0;; ++page) {
    std::size_t count = 0;
    bool read = false;
    downLoadModel_->getDownLoadListByPage(
        page,
        [&](const std::vector<std::shared_ptr<DownLoadInfo>>& records) {
          read = true;
          count = records.size();
          downloadList_.insert(downloadList_.end(), records.begin(), records.end());
        },
        [](const ServiceError& error) {
          std::cerr << "DownLoadManager: cannot read the download store: " << error.localizedDescription
                    << "\n";
        });
    if (!read || count < static_cast<std::size_t>(DataCenterLocalStorage::kPageSize)) break;
  }
  std::error_code ec;
  for (const auto& folder : {rootCacheDirectory(), rootDirectory(), downPicDirectory()}) {
    fs::create_directories(folder, ec);
  }
  observers_.add(kNetworkChangedNotification, [this](const fnd::Notification& n) { netWorkChanged(n); });
}

DownLoadManager::~DownLoadManager() {
  observers_.clear();
  for (const auto& info : downloadList_) {
    if (info->dopration()) info->dopration()->cancel();
    info->setDopration(nullptr);
  }
}

bool DownLoadManager::isListed(const std::shared_ptr<DownLoadInfo>& info) const {
  return std::find(downloadList_.begin(), downloadList_.end(), info) != downloadList_.end();
}

bool DownLoadManager::startDownload(const std::shared_ptr<DownLoadInfo>& info) {
  if (!info) return false;
  int status = info->downStatus();
  if (status == DownLoadInfo::kStatusFinished || status == DownLoadInfo::kStatusDownloading) return false;
  if (!isSafeContentID(info->contentID())) {
    report(info->failedBlock(), managerError(kInvalidContentID, "无效的内容编号"));
    return false;
  }
  const std::string root = rootDirectory().string();
  if (!startsWith(info->filePath(), root)) {
    info->setFilePath(root + "/" + info->filePath().value_or(""));
    info->setCachePath(rootCacheDirectory().string() + "/" + info->cachePath().value_or(""));
  }
  if (!isInside(rootDirectory(), info->filePath()) || !isInside(rootCacheDirectory(), info->cachePath())) {
    report(info->failedBlock(), managerError(kInvalidPath, "无效的文件路径"));
    return false;
  }

  // A listed programme is resumed or refused; a new one is stored and listed below.
  const bool listed = listedRecord(info->contentID()) != nullptr;
  if (listed) {
    // A listed download that was paused or stopped is resumed; anything else is a second one.
    // Given another record of a listed programme, the listed record is the one resumed (the
    // caller's blocks move to it), so that one transfer only ever writes the programme's files.
    auto record = listedRecord(info->contentID());
    bool resumes = status == DownLoadInfo::kStatusPaused || status == DownLoadInfo::kStatusFailed;
    if (record != info) {
      int listedStatus = record->downStatus();
      resumes = listedStatus == DownLoadInfo::kStatusFailed ||
                (resumes && listedStatus == DownLoadInfo::kStatusPaused);
    }
    if (!resumes) {
      ZEVOAlertView::showZVHudWithBody("已经在下载列表中", 5, 1.0);
      return false;
    }
    if (record != info) {
      if (info->finishBlock()) record->setFinishBlock(info->finishBlock());
      if (info->failedBlock()) record->setFailedBlock(info->failedBlock());
      if (info->progressBlock()) record->setProgressBlock(info->progressBlock());
      return startDownload(record);
    }
  }

  if (info->dopration()) info->dopration()->cancel();
  auto operation = BreakpointsDownLoadOperation::operationWithURLString(
      info->url().value_or(""), std::nullopt, "GET", *info->cachePath(), *info->filePath(), false);
  info->setDopration(operation);
  // The transfer starts before the new record is stored: the store's writes wait for the disk,
  // and the worker need not wait for them. Its handlers run on this thread, so none of them
  // runs before the record is stored and its handlers are attached.
  if (operation) enqueueOperation(operation);
  if (!listed) addDownloadList(info);
  if (operation) {
    info->setOldPercent(0);
    attachHandlers(info);
    fetchCover(info);
    info->setDownStatus(DownLoadInfo::kStatusDownloading);
  } else {
    if (info->finishBlock()) info->finishBlock()();
    info->setDownStatus(DownLoadInfo::kStatusFinished);
    info->setPercent(1.0f);
    updatesingleDownLoadItem(info, nullptr);
  }
  return true;
}

void DownLoadManager::attachHandlers(const std::shared_ptr<DownLoadInfo>& info) {
  const auto& operation = info->dopration();
  std::weak_ptr<DownLoadManager> weakSelf = weak_from_this();
  // The handlers hold the record until the transfer ends (they are dropped with the
  // operation, which the record lets go of then).
  operation->onDownloadProgressChanged([info](double progress) {
    info->setNewPercent(static_cast<float>(progress));
    if (info->newPercent() - info->oldPercent() < kProgressStep) return;
    info->setOldPercent(info->newPercent());
    if (info->progressBlock()) info->progressBlock()(progress);
    info->setPercent(static_cast<float>(progress));
  });
  operation->onTotalSizeChanged([info, weakSelf](double total) {
    info->setTotal(static_cast<float>(total));
    if (auto self = weakSelf.lock()) self->updatesingleDownLoadItem(info, nullptr);
  });
  operation->addCompletionHandler([info, weakSelf] {
    info->setDopration(nullptr);
    if (auto self = weakSelf.lock()) self->finishDownload(info);
  });
  operation->addErrorHandler([info, weakSelf](const ServiceError& error) {
    info->setDopration(nullptr);
    if (auto self = weakSelf.lock()) self->failDownload(info, error);
  });
}

void DownLoadManager::fetchCover(const std::shared_ptr<DownLoadInfo>& info) {
  fs::path cover = downPicDirectory() / (*info->contentID() + ".png");
  std::error_code ec;
  if (fs::exists(cover, ec)) {
    info->setPic_url(cover.string());
    return;
  }
  const std::string address = info->pic_url().value_or("");
  if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) return;
  // An outside picture address: a plain GET, nothing of the service added to it.
  fnd::HttpRequest request;
  request.url = address;
  fnd::Http::send(
      std::move(request), [cover](const fnd::HttpResponse& response, const fnd::HttpError& error) {
        if (error || response.status < 200 || response.status > 299 || response.body.empty()) return;
        if (auto written = fnd::writeFileAtomic(cover, response.body); !written) {
          std::cerr << "DownLoadManager: cannot write " << cover << ": " << written.error().message << "\n";
        }
      });
}

void DownLoadManager::finishDownload(const std::shared_ptr<DownLoadInfo>& info) {
  // The download is finished once its file is in place, not before.
  const std::string filePath = info->filePath().value_or("");
  const std::string cachePath = info->cachePath().value_or("");
  // Only a media container is listed as finished: the player opens nothing else from the
  // downloads folder, and a playlist or any other page the address answered with is no programme.
  if (auto media = media::fileIsMediaContainer(cachePath); !media || !*media) {
    std::cerr << "the download " << cachePath << " is not a media file\n";
    std::error_code ignored;
    fs::remove(cachePath, ignored);
    fs::remove(BreakpointsDownLoadOperation::versionFileOf(cachePath), ignored);
    failDownload(info, managerError(kSaveFailed, "保存文件失败"));
    return;
  }
  if (!removeIfPresent(info->filePath())) {
    failDownload(info, managerError(kSaveFailed, "保存文件失败"));
    return;
  }
  if (std::error_code ec = moveFile(cachePath, filePath)) {
    std::cerr << "move " << cachePath << " file to " << filePath << " file is failed!\nError:" << ec.message()
              << "\n";
    failDownload(info, managerError(kSaveFailed, "保存文件失败"));
    return;
  }
  info->setPercent(1.0f);
  info->setDownStatus(DownLoadInfo::kStatusFinished);
  if (info->finishBlock()) info->finishBlock()();
  fnd::NotificationCenter::defaultCenter().post(kStatusChangedNotification, info->contentID().value_or(""));
  updatesingleDownLoadItem(info, nullptr);
  // The version file is read only beside a temporary file, which is gone now, so it goes last:
  // removing it waits for the disk while the finished file is written back. A transfer of the
  // same temporary file started since (from the blocks above) keeps its own.
  const bool sameFileRuns = std::any_of(downloadList_.begin(), downloadList_.end(), [&](const auto& listed) {
    return listed->dopration() && listed->cachePath() == info->cachePath();
  });
  std::error_code ignored;
  if (!sameFileRuns) fs::remove(BreakpointsDownLoadOperation::versionFileOf(cachePath), ignored);
}

// A failed download stays listed (with status 4, as the store has it), so that it can be
// started again or deleted like any other.
void DownLoadManager::failDownload(const std::shared_ptr<DownLoadInfo>& info, const ServiceError& error) {
  if (info->failedBlock()) info->failedBlock()(error);
  info->setDownStatus(DownLoadInfo::kStatusFailed);
  updatesingleDownLoadItem(info, nullptr);
}

std::shared_ptr<DownLoadInfo> DownLoadManager::listedRecord(const Text& contentID) const {
  for (const auto& listed : downloadList_) {
    if (listed->contentID() == contentID) return listed;
  }
  return nullptr;
}

bool DownLoadManager::addDownloadList(const std::shared_ptr<DownLoadInfo>& info) {
  if (!info || listedRecord(info->contentID())) return false;
  downLoadModel_->addDownLoadItemToDBWith(
      info, [this, info] { downloadList_.push_back(info); }, nullptr);
  writeDownLoadListToFile();
  return true;
}

void DownLoadManager::pauseDownload(const std::shared_ptr<DownLoadInfo>& info) {
  if (!info) return;
  if (info->dopration()) info->dopration()->cancel();
  info->setDopration(nullptr);
  info->setDownStatus(DownLoadInfo::kStatusPaused);
}

void DownLoadManager::cancelDownload(const std::shared_ptr<DownLoadInfo>& info) {
  if (!info) return;
  if (info->dopration()) info->dopration()->cancel();
  info->setDopration(nullptr);
  info->setDownStatus(DownLoadInfo::kStatusFailed);
}

void DownLoadManager::deleteDownLoadItem(const std::shared_ptr<DownLoadInfo>& info, FinishBlock finishBlock,
                                         FailedBlock failedBlock) {
  if (!info) return;
  // The listed record of the same file may be another object (one read from the store): its
  // transfer stops too, before any file goes, so nothing writes or finishes a deleted download.
  const auto filePath = info->filePath();
  auto isThisDownload = [&](const std::shared_ptr<DownLoadInfo>& listed) {
    return listed == info || (filePath && listed->filePath() == filePath);
  };
  stopTransfer(info);
  for (const auto& listed : downloadList_) {
    if (isThisDownload(listed)) stopTransfer(listed);
  }

  // Files are removed only inside their folders; one that stays keeps the record, so that
  // the list, the store and the folders still agree.
  std::vector<fs::path> files;
  for (const auto& [folder, path] :
       {std::pair{rootDirectory(), info->filePath()}, std::pair{rootCacheDirectory(), info->cachePath()}}) {
    if (!path || path->empty()) continue;
    auto place = placeInFolder(folder, *path);
    if (!place) {
      report(failedBlock, managerError(kInvalidPath, "无效的文件路径"));
      return;
    }
    files.push_back(*place);
    if (folder == rootCacheDirectory()) files.push_back(BreakpointsDownLoadOperation::versionFileOf(*place));
  }
  bool removed = true;
  for (const auto& file : files) removed = removeIfPresent(file.string()) && removed;
  if (!removed) {
    report(failedBlock, managerError(DataCenterLocalStorage::kDeleteFailed, "删除失败"));
    return;
  }

  // The listed record, or the listed one of the same finished file when a copy is given.
  std::erase_if(downloadList_, isThisDownload);
  downLoadModel_->deleSingleDownLoadItemWithFilePath(filePath, std::move(finishBlock),
                                                     std::move(failedBlock));
}

void DownLoadManager::cancelAllDonloads() {
  for (const auto& info : downloadList_) stopTransfer(info);
  writeDownLoadListToFile();
}

bool DownLoadManager::needUpDateStatus() const {
  return std::any_of(downloadList_.begin(), downloadList_.end(),
                     [](const std::shared_ptr<DownLoadInfo>& info) {
                       return info->downStatus() != DownLoadInfo::kStatusFinished;
                     });
}

void DownLoadManager::removeAllDownLoadInfo() {
  for (const auto& info : downloadList_) {
    stopTransfer(info);
    for (const auto& [folder, path] :
         {std::pair{rootDirectory(), info->filePath()}, std::pair{rootCacheDirectory(), info->cachePath()}}) {
      if (!path || path->empty()) continue;
      if (auto place = placeInFolder(folder, *path)) {
        removeIfPresent(place->string());
        if (folder == rootCacheDirectory())
          removeIfPresent(BreakpointsDownLoadOperation::versionFileOf(*place).string());
      }
    }
  }
  downLoadModel_->deleAllDownLoadItemsfinish(nullptr, nullptr);
  downloadList_.clear();
}

bool DownLoadManager::removeAllMediaCache() {
  bool removedAll = true;
  std::error_code ec;
  for (fs::directory_iterator it(rootCacheDirectory(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code removeError;
    fs::remove_all(it->path(), removeError);
    if (removeError) {
      logRemoveFailure(it->path().string(), removeError);
      removedAll = false;
    }
  }
  return removedAll;
}

bool DownLoadManager::removeIdleMediaCache() {
  std::vector<fs::path> kept;
  for (const auto& info : downloadList_) {
    if (!info->dopration() || !info->cachePath()) continue;
    if (auto place = placeInFolder(rootCacheDirectory(), *info->cachePath())) {
      kept.push_back(*place);
      kept.push_back(BreakpointsDownLoadOperation::versionFileOf(*place).lexically_normal());
    }
  }
  bool removedAll = true;
  std::error_code ec;
  for (fs::directory_iterator it(rootCacheDirectory(), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path item = it->path().lexically_normal();
    if (std::find(kept.begin(), kept.end(), item) != kept.end()) continue;
    std::error_code removeError;
    fs::remove_all(item, removeError);
    if (removeError) {
      logRemoveFailure(item.string(), removeError);
      removedAll = false;
    }
  }
  for (const auto& info : downloadList_) {
    if (info->dopration() || info->downStatus() == DownLoadInfo::kStatusFinished) continue;
    if (info->percent() == 0 || !info->cachePath()) continue;
    auto place = placeInFolder(rootCacheDirectory(), *info->cachePath());
    std::error_code existsError;
    if (place && fs::exists(*place, existsError)) continue;
    info->setPercent(0);
    info->setOldPercent(0);
    info->setNewPercent(0);
    updatesingleDownLoadItem(info, nullptr);
  }
  return removedAll;
}

void DownLoadManager::updatesingleDownLoadItem(const std::shared_ptr<DownLoadInfo>& info,
                                               FinishBlock finishBlock) {
  downLoadModel_->updateSingleItem(info, std::move(finishBlock), nullptr);
}

void DownLoadManager::fetchDownLoadItemByFilePath(const Text& filePath, RecordBlock finishBlock) {
  downLoadModel_->fetchDownLoadInfoByFilePath(filePath, std::move(finishBlock));
}

int DownLoadManager::isIndownLoadListById(const Text& contentID) const {
  auto listed = listedRecord(contentID);
  return listed ? listed->downStatus() : 0;
}

void DownLoadManager::writeDownLoadListToFile() {
  downLoadModel_->updateDownLoadItems(
      downloadList_, [] {}, [](const ServiceError&) {});
}

void DownLoadManager::netWorkChanged(const fnd::Notification& notification) {
  int status = statusOf(notification.object);
  if (isCellular(status) || status == 0) cancelAllDonloads();
}
