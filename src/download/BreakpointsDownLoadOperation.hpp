#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/download/DownloadOperation.hpp"

// A download operation that continues a temporary file: it asks for the bytes after the ones
// the file already holds and appends them to it. Beside the temporary file, its version file
// keeps the server's validator of the file being downloaded, so that a resume, even after a
// restart of the client, asks for the rest only if the file on the server is still the same.
class BreakpointsDownLoadOperation : public DownloadOperation {
 public:
  using Params = std::map<std::string, std::string>;
  using DownloadOperation::DownloadOperation;

  // None when the finished file exists already. With `rewriteFile` the temporary file (or, when
  // there is none, the finished file) is removed first. The request carries the bundle's
  // "name/version" as its User-Agent and, when the temporary file exists, "Range: bytes=SIZE-"
  // with "If-Range" from the version file when there is one; no Range when the version file is
  // there but empty (its text never reached the disk) and the temporary file is not.
  static std::shared_ptr<BreakpointsDownLoadOperation> operationWithURLString(
      const std::string& urlString, const std::optional<Params>& params, const std::string& httpMethod,
      const std::filesystem::path& tempFilePath, const std::filesystem::path& downloadFilePath,
      bool rewriteFile);
  // The version file kept beside a temporary file.
  static std::filesystem::path versionFileOf(const std::filesystem::path& tempFilePath);
};
