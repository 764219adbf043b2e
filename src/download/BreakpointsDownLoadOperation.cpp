#include "src/download/BreakpointsDownLoadOperation.hpp"

#include <system_error>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"

namespace fs = std::filesystem;

std::shared_ptr<BreakpointsDownLoadOperation> BreakpointsDownLoadOperation::operationWithURLString(
    const std::string& urlString, const std::optional<Params>& params, const std::string& httpMethod,
    const fs::path& tempFilePath, const fs::path& downloadFilePath, bool rewriteFile) {
  std::error_code ec;
  if (rewriteFile) {
    if (fs::exists(tempFilePath, ec)) {
      fs::remove(tempFilePath, ec);
      fs::remove(versionFileOf(tempFilePath), ec);
    } else if (fs::exists(downloadFilePath, ec)) {
      fs::remove(downloadFilePath, ec);
    }
  }
  if (fs::exists(downloadFilePath, ec)) return nullptr;

  const fnd::Json& info = fnd::AppHome::infoDictionary();
  std::map<std::string, std::string> headers;
  headers["User-Agent"] = fnd::json::string(info, "CFBundleName").value_or("") + "/" +
                          fnd::json::string(info, "CFBundleVersion").value_or("");
  if (fs::is_regular_file(tempFilePath, ec)) {
    auto size = fs::file_size(tempFilePath, ec);
    // The rest only of the version the file holds; a changed file comes whole. A version file
    // that is there but empty lost its text (the machine stopped before it reached the disk):
    // the bytes are of an unknown version, and the file comes whole.
    auto version = fnd::readFile(versionFileOf(tempFilePath));
    const bool versionLost = version && version->empty() && size > 0;
    if (!ec && !versionLost) headers["Range"] = "bytes=" + std::to_string(size) + "-";
    if (!ec && version && !version->empty() && version->find_first_of("\r\n") == std::string::npos)
      headers["If-Range"] = *version;
  }

  auto operation =
      std::make_shared<BreakpointsDownLoadOperation>(urlString, params.value_or(Params{}), httpMethod);
  operation->addDownloadStream(tempFilePath);
  operation->keepValidatorIn(versionFileOf(tempFilePath));
  operation->addHeaders(headers);
  return operation;
}

fs::path BreakpointsDownLoadOperation::versionFileOf(const fs::path& tempFilePath) {
  fs::path version = tempFilePath;
  version += ".version";
  return version;
}
