#include "src/datacenter/ContentIndexRequest.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"

namespace {

std::string interfaceBase() {
  return fnd::UserDefaults::standard().string("ZEVO4G").value_or("");
}

}  // namespace

std::string ContentIndexRequest::url() {
  return interfaceBase() + "/Internet?" + "ac=index&";
}

std::string ContentIndexRequest::urlWithSectionFunction() {
  return interfaceBase() + "/Internet?" + "ac=index&f=getIndex&lan=1&type=omspath";
}

fnd::Json ContentIndexRequest::params(const std::string& function, const std::string& path,
                                      const std::string& type) {
  return {{"f", function}, {"lan", "1"}, {"path", path}, {"pcode", "4"}, {"type", type}};
}

fnd::Json ContentIndexRequest::pageParams(const std::string& path) {
  return params(kPageFunction, path, kPageType);
}

fnd::Json ContentIndexRequest::sectionParams(const std::string& path) {
  return params(kSectionFunction, path, kSectionType);
}

fnd::Json ContentIndexRequest::homeParams(const std::string& path, const std::string& freePath,
                                          const std::string& vipPath) {
  fnd::Json p = params(kHomeFunction, path, kPageType);
  p["freePath"] = freePath;
  p["vipPath"] = vipPath;
  return p;
}

void ContentIndexRequest::send(const fnd::Json& params, DataFinishedBlock finished, DataFailedBlock failed) {
  DataCenter::sharedDataCenter().requestDataWithParams(params, url(), "GET", std::move(finished),
                                                       std::move(failed));
}
