#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "src/download/DownloadEngine.hpp"
#include "src/service/ServiceError.hpp"

class DownLoadInfo;
class DownLoadModel;

// The downloads: the list of records, their resumable transfers into the temporary folder, the
// move of a finished file into the downloads folder, the cover pictures, and every record kept
// in the download store. Transfers stop when the device leaves a WLAN. Main thread only.
class DownLoadManager : public DownloadEngine, public std::enable_shared_from_this<DownLoadManager> {
 public:
  using Text = std::optional<std::string>;
  using FinishBlock = std::function<void()>;
  using FailedBlock = std::function<void(const ServiceError&)>;
  using RecordBlock = std::function<void(const std::shared_ptr<DownLoadInfo>&)>;

  static constexpr const char* kStatusChangedNotification = "VideoDownLoadStatusChangedNotification";
  static constexpr const char* kNetworkChangedNotification = "AppNetWorkIsIn3G";

  // Errors of the manager (domain "cn.wopral.error.domain"); deleting reports the store's -3.
  static constexpr int kInvalidContentID = -6;  // "无效的内容编号"
  static constexpr int kInvalidPath = -7;       // "无效的文件路径"
  static constexpr int kSaveFailed = -8;        // "保存文件失败"

  static std::shared_ptr<DownLoadManager> sharedInstance();
  // Tests: the next sharedInstance() makes a new manager from the store.
  static void resetSharedInstance();

  // Loads every stored record (unfinished ones paused), makes the three folders and watches
  // the network type.
  DownLoadManager();
  ~DownLoadManager() override;

  static std::filesystem::path rootDirectory();
  static std::filesystem::path rootCacheDirectory();
  static std::filesystem::path downPicDirectory();

  // Starts or resumes a download; YES when it runs or was found finished. A content id other
  // than letters, digits, "-" and "_", or a path outside its folder, is refused through the
  // record's failed block.
  bool startDownload(const std::shared_ptr<DownLoadInfo>& info);
  // NO when a listed record has the same content id; otherwise stores the record and lists it.
  // Another record of a listed programme whose download failed resumes the listed record.
  bool addDownloadList(const std::shared_ptr<DownLoadInfo>& info);
  void pauseDownload(const std::shared_ptr<DownLoadInfo>& info);
  void cancelDownload(const std::shared_ptr<DownLoadInfo>& info);
  // Stops the transfer, removes both files, then forgets the record in the list and the store.
  void deleteDownLoadItem(const std::shared_ptr<DownLoadInfo>& info, FinishBlock finishBlock,
                          FailedBlock failedBlock);
  void cancelAllDonloads();
  bool needUpDateStatus() const;
  void removeAllDownLoadInfo();
  // Removes everything in the temporary folder; NO when something could not be removed.
  static bool removeAllMediaCache();
  // The same, but the files of the transfers that run (or wait to run) stay, so those still
  // end whole. A record whose temporary file went starts again from nothing: its percent
  // becomes 0 in the list and the store.
  bool removeIdleMediaCache();
  void updatesingleDownLoadItem(const std::shared_ptr<DownLoadInfo>& info, FinishBlock finishBlock);
  void fetchDownLoadItemByFilePath(const Text& filePath, RecordBlock finishBlock);
  // The status of the first listed record with that content id; 0 when there is none.
  int isIndownLoadListById(const Text& contentID) const;
  void writeDownLoadListToFile();
  void netWorkChanged(const fnd::Notification& notification);

  const std::vector<std::shared_ptr<DownLoadInfo>>& downloadList() const { return downloadList_; }
  void setDownloadList(std::vector<std::shared_ptr<DownLoadInfo>> list) { downloadList_ = std::move(list); }
  const std::shared_ptr<DownLoadModel>& downLoadModel() const { return downLoadModel_; }
  void setDownLoadModel(std::shared_ptr<DownLoadModel> model) { downLoadModel_ = std::move(model); }

 private:
  void attachHandlers(const std::shared_ptr<DownLoadInfo>& info);
  void fetchCover(const std::shared_ptr<DownLoadInfo>& info);
  void finishDownload(const std::shared_ptr<DownLoadInfo>& info);
  void failDownload(const std::shared_ptr<DownLoadInfo>& info, const ServiceError& error);
  bool isListed(const std::shared_ptr<DownLoadInfo>& info) const;
  // The first listed record with that content id.
  std::shared_ptr<DownLoadInfo> listedRecord(const Text& contentID) const;

  std::vector<std::shared_ptr<DownLoadInfo>> downloadList_;
  std::shared_ptr<DownLoadModel> downLoadModel_;
  fnd::ObserverBag observers_;
};
