#include "tests/src/download/DownloadTest.hpp"

#include <fstream>
#include <random>
#include <sstream>

#include "src/datacenter/DataCenter.hpp"

namespace dl_test {

void Watch::attach(const std::shared_ptr<DownLoadInfo>& info) {
  info->setFinishBlock([this] { ++finishes; });
  info->setFailedBlock([this](const ServiceError& error) { failures.push_back(error); });
  info->setProgressBlock([this](double p) { progress.push_back(p); });
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  ::getrlimit(RLIMIT_FSIZE, &saved_);
  oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved_;
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &saved_);
  ::signal(SIGXFSZ, oldHandler_);
}

void DownloadTest::SetUp() {
  zt::UiTest::SetUp();
  DownLoadManager::resetSharedInstance();
  DataCenter::resetSharedDataCenter();
}

void DownloadTest::TearDown() {
  DownLoadManager::resetSharedInstance();
  DataCenter::resetSharedDataCenter();
  zt::UiTest::TearDown();
}

std::shared_ptr<DownLoadManager> DownloadTest::manager() {
  return DownLoadManager::sharedInstance();
}

std::shared_ptr<DownLoadManager> DownloadTest::restartManager() {
  DownLoadManager::resetSharedInstance();
  DataCenter::resetSharedDataCenter();
  return DownLoadManager::sharedInstance();
}

std::shared_ptr<DownLoadInfo> DownloadTest::newRecord(const std::string& contentID, const std::string& url) {
  auto info = std::make_shared<DownLoadInfo>();
  info->setContentID(contentID);
  info->setName("节目 " + contentID);
  info->setUrl(url);
  info->setFilePath(contentID + "zove.3gp");
  info->setCachePath(contentID + ".temp");
  return info;
}

std::vector<std::shared_ptr<DownLoadInfo>> DownloadTest::storedRecords() {
  std::vector<std::shared_ptr<DownLoadInfo>> all;
  for (long page = 0;; ++page) {
    std::size_t count = 0;
    DataCenter::sharedDataCenter().getDownLoadersForPage(
        page,
        [&](const std::vector<std::shared_ptr<DownLoadInfo>>& records) {
          count = records.size();
          all.insert(all.end(), records.begin(), records.end());
        },
        nullptr);
    if (count < 40) return all;
  }
}

std::shared_ptr<DownLoadInfo> DownloadTest::storedRecord(const std::string& filePath) {
  std::shared_ptr<DownLoadInfo> found;
  DataCenter::sharedDataCenter().fetchDownLoadItemFromDBByFilePath(
      filePath, [&](const std::shared_ptr<DownLoadInfo>& record) { found = record; }, nullptr);
  return found;
}

fs::path DownloadTest::finishedPath(const std::string& contentID) {
  return DownLoadManager::rootDirectory() / (contentID + "zove.3gp");
}

fs::path DownloadTest::temporaryPath(const std::string& contentID) {
  return DownLoadManager::rootCacheDirectory() / (contentID + ".temp");
}

std::string makeBody(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string body(size, '\0');
  for (auto& c : body) c = static_cast<char>(random() & 0xff);
  // A download is finished only as a media file: the body opens as an MP4 file does.
  const std::string fileType("\0\0\0\x18" "ftypisom" "\0\0\0\0" "isommp42", 24);
  body.replace(0, std::min(body.size(), fileType.size()), fileType, 0, std::min(body.size(), fileType.size()));
  return body;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::uintmax_t sizeOf(const fs::path& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

}  // namespace dl_test
