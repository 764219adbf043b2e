#pragma once

#include <functional>
#include <memory>

#include "src/model/MediaInfo.hpp"

class BreakpointsDownLoadOperation;
struct ServiceError;

// One download: the programme's content fields (from MediaInfo), the file's address, the two
// paths it is written to, its progress and status, and the blocks a screen hangs on it.
class DownLoadInfo : public MediaInfo {
 public:
  // Status values (downStatus).
  static constexpr int kStatusNew = 0;
  static constexpr int kStatusPaused = 1;  // paused or waiting; every unfinished record after a restart
  static constexpr int kStatusFinished = 2;
  static constexpr int kStatusDownloading = 3;
  static constexpr int kStatusFailed = 4;  // failed or cancelled

  // The finish block's one argument is always nil, so it takes none.
  using FinishBlock = std::function<void()>;
  using FailedBlock = std::function<void(const ServiceError&)>;
  using ProgressBlock = std::function<void(double)>;

  // Status 0, percent 0, empty texts for the provider, position, name and product, length 0.
  DownLoadInfo();

  // Status from the two files: 2 when the finished file exists, 1 when only the temporary one
  // does, 0 otherwise.
  void readInfoFromDownloadFile();

  // The downloads manager's operations on this record (defined with the manager).
  bool startDownload();
  void pauseDownLoad();
  void cancelDownLoad();

  const Text& url() const { return url_; }
  void setUrl(Text v) { url_ = std::move(v); }
  const Text& createDate() const { return createDate_; }
  void setCreateDate(Text v) { createDate_ = std::move(v); }
  float percent() const { return percent_; }
  void setPercent(float v) { percent_ = v; }
  float oldPercent() const { return oldPercent_; }
  void setOldPercent(float v) { oldPercent_ = v; }
  float newPercent() const { return newPercent_; }
  void setNewPercent(float v) { newPercent_ = v; }
  float size() const { return size_; }
  void setSize(float v) { size_ = v; }
  float total() const { return total_; }
  void setTotal(float v) { total_ = v; }
  const Text& filePath() const { return filePath_; }
  void setFilePath(Text v) { filePath_ = std::move(v); }
  const Text& cachePath() const { return cachePath_; }
  void setCachePath(Text v) { cachePath_ = std::move(v); }
  int downStatus() const { return downStatus_; }
  void setDownStatus(int v) { downStatus_ = v; }
  const std::shared_ptr<BreakpointsDownLoadOperation>& dopration() const { return dopration_; }
  void setDopration(std::shared_ptr<BreakpointsDownLoadOperation> v) { dopration_ = std::move(v); }
  const FinishBlock& finishBlock() const { return finishBlock_; }
  void setFinishBlock(FinishBlock v) { finishBlock_ = std::move(v); }
  const FailedBlock& failedBlock() const { return failedBlock_; }
  void setFailedBlock(FailedBlock v) { failedBlock_ = std::move(v); }
  const ProgressBlock& progressBlock() const { return progressBlock_; }
  void setProgressBlock(ProgressBlock v) { progressBlock_ = std::move(v); }

 private:
  Text url_;
  Text createDate_;
  float percent_ = 0;
  float oldPercent_ = 0;
  float newPercent_ = 0;
  float size_ = 0;
  float total_ = 0;
  Text filePath_;
  Text cachePath_;
  int downStatus_ = kStatusNew;
  std::shared_ptr<BreakpointsDownLoadOperation> dopration_;
  FinishBlock finishBlock_;
  FailedBlock failedBlock_;
  ProgressBlock progressBlock_;
};
