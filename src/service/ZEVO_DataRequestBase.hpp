#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Http.hpp"
#include "platform/foundation/Result.hpp"
#include "src/service/ServiceError.hpp"

// One HTTP request of the service client: built from its method, form fields, time-out and URL,
// sent asynchronously, and answered once on the main thread with (body, no error) or
// (no body, transport error). The HTTP status is not examined.
class ZEVO_DataRequestBase : public std::enable_shared_from_this<ZEVO_DataRequestBase> {
 public:
  // Time-out 5.0 s.
  static std::shared_ptr<ZEVO_DataRequestBase> init();

  // Sends the request. Fails, sending nothing, when the URL text does not form a URL.
  fnd::Status requestData();
  fnd::Status requestDataWithUrl(const std::string& url, ServiceFinishBlock finishBlock);

  static void setNetWorkActivityIndicatorVisble(bool visible);
  static bool netWorkActivityIndicatorVisible();

  // Cancels the connection of the delegate form, if there is one.
  void canell();
  // Cancels the connection if there is one and forgets the finish block, so that the request
  // answers nobody, in either form.
  void dropAnswer();
  // Whom the request is for (the request manager's owner tag; 0 for nobody).
  std::uint64_t owner() const { return owner_; }
  void setOwner(std::uint64_t owner) { owner_ = owner; }
  std::string description() const { return "data request ,request data"; }
  std::shared_ptr<ZEVO_DataRequestBase> copy() const { return init(); }

  bool finished() const { return finished_; }
  void setFinished(bool finished) { finished_ = finished; }
  float timeOut() const { return timeOut_; }
  void setTimeOut(float seconds) { timeOut_ = seconds; }
  const std::string& httpMethod() const { return httpMethod_; }
  void setHttpMethod(const std::string& method) { httpMethod_ = method; }
  const std::optional<ServiceParams>& postValues() const { return postValues_; }
  void setPostValues(const std::optional<ServiceParams>& values) { postValues_ = values; }
  const std::string& url() const { return url_; }
  void setUrl(const std::string& url) { url_ = url; }
  const ServiceFinishBlock& finishBlock() const { return finishBlock_; }
  void setFinishBlock(ServiceFinishBlock block) { finishBlock_ = std::move(block); }
  const std::string& bufferData() const { return bufferData_; }
  const fnd::HttpTaskRef& connection() const { return connection_; }
  std::int64_t dataLenth() const { return dataLenth_; }

  // Whether requestData() has sent it (the request manager never starts a request twice).
  bool started() const { return started_; }

 private:
  ZEVO_DataRequestBase() = default;
  fnd::HttpRequest buildRequest();
  void sendAsynchronous(fnd::HttpRequest request);
  void sendWithConnection(fnd::HttpRequest request);
  void answer(const std::optional<std::string>& body, const std::optional<ServiceError>& error);

  bool finished_ = false;
  float timeOut_ = 5.0f;
  std::string httpMethod_ = "GET";
  std::optional<ServiceParams> postValues_;
  std::string url_;
  ServiceFinishBlock finishBlock_;
  std::string bufferData_;
  fnd::HttpTaskRef connection_;
  std::int64_t dataLenth_ = 0;
  bool started_ = false;
  std::uint64_t owner_ = 0;
};
