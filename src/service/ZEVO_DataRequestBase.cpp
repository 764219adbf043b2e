/*
 * Turns a method, form fields and a URL into one HTTP request, sends it and passes the reply to
 * the finish block. requestData checks the URL, marks the request started and picks one of two
 * ways of sending by system version. Only sendWithConnection keeps the connection, so only there
 * can a transfer be cancelled; it also turns a 5xx status into an error, where sendAsynchronous
 * passes the body on. The callbacks hold the request by a strong pointer, so it outlives its
 * removal from the manager's lists.
 */
#include "src/service/ZEVO_DataRequestBase.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>

#include "platform/foundation/Device.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/service/ZEVO_GetAppInfo.hpp"
#include "src/service/ZEVO_Utils.hpp"

namespace {

std::atomic<bool> g_indicator{false};

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

// What a URL may hold: letters, digits, the reserved and unreserved marks, and escapes. Spaces,
// quotes, braces, control characters and raw non-ASCII bytes make no URL.
bool isUrlText(const std::string& text) {
  static const std::string marks = "-._~:/?#[]@!$&'()*+,;=%";
  auto scheme = text.find("://");
  if (scheme == std::string::npos || scheme == 0) return false;
  return std::all_of(text.begin(), text.end(), [](char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    return c < 0x80 && (std::isalnum(c) || marks.find(ch) != std::string::npos);
  });
}

ServiceError transportError(const fnd::HttpError& e) {
  // -1 stands for every failure without a case of its own; a time-out, for instance, gives -1001.
  long long code = -1;
  switch (e.code) {
    case fnd::HttpErrorCode::TimedOut:
      code = -1001;
      break;
    case fnd::HttpErrorCode::CannotConnect:
      code = -1004;
      break;
    case fnd::HttpErrorCode::Cancelled:
      code = -999;
      break;
    case fnd::HttpErrorCode::BadURL:
      code = -1000;
      break;
    default:
      break;
  }
  return ServiceError{"ZEVOURLErrorDomain", code, e.description, nullptr};
}

std::string header(const fnd::HttpResponse& r, const std::string& name) {
  auto it = r.headers.find(name);
  return it == r.headers.end() ? std::string() : it->second;
}

// The parameter of a header value ("charset" of a content type, "filename" of a disposition).
std::string headerParameter(const std::string& value, const std::string& name) {
  // Found in a lower-cased copy but cut from the original, so the name matches in any case and the
  // value keeps its own: Charset="UTF-8" gives UTF-8. The name passed in must be lower case.
  auto at = lower(value).find(name + "=");
  if (at == std::string::npos) return "";
  std::string v = value.substr(at + name.size() + 1);
  v = v.substr(0, v.find(';'));
  v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
  return v;
}

std::string responseSummary(const std::string& url, const fnd::HttpResponse& r) {
  const std::string type = header(r, "content-type");
  std::string mime = type.substr(0, type.find(';'));
  std::string charset = headerParameter(type, "charset");
  std::string file = headerParameter(header(r, "content-disposition"), "filename");
  if (file.empty()) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    auto scheme = path.find("://");
    auto slash = path.rfind('/');
    if (slash != std::string::npos && (scheme == std::string::npos || slash > scheme + 2))
      file = path.substr(slash + 1);
    if (file.empty()) file = "Unknown";
  }
  return (mime.empty() ? "(null)" : mime) + "," + file + "," + (charset.empty() ? "(null)" : lower(charset));
}

std::string statusText(long status) {
  switch (status) {
    case 500:
      return "internal server error";
    case 501:
      return "unimplemented";
    case 502:
      return "bad gateway";
    case 503:
      return "service unavailable";
    case 504:
      return "gateway timed out";
    case 505:
      return "HTTP version not supported";
    default:
      return "server error";
  }
}

// The connection-delegate form serves systems before 5.0 only.
bool usesConnectionForm() {
  // Compared as numbers, since as text "10.0" would sort before "5.0". "4.3.1" reads as 4.3, and
  // text without a leading number reads as 0 and selects the connection form.
  return std::strtod(fnd::Device::systemVersion().c_str(), nullptr) < 5.0;
}

}  // namespace

std::shared_ptr<ZEVO_DataRequestBase> ZEVO_DataRequestBase::init() {
  // std::make_shared cannot reach the private constructor. The shared pointer is required: both
  // ways of sending call shared_from_this.
  return std::shared_ptr<ZEVO_DataRequestBase>(new ZEVO_DataRequestBase());
}

fnd::Status ZEVO_DataRequestBase::requestDataWithUrl(const std::string& url, ServiceFinishBlock finishBlock) {
  setFinishBlock(std::move(finishBlock));
  setUrl(url);
  return requestData();
}

void ZEVO_DataRequestBase::setNetWorkActivityIndicatorVisble(bool visible) {
  // The flag is written on the main thread only; from elsewhere the change is posted there and
  // takes effect later.
  if (fnd::RunLoop::main().isMainThread())
    g_indicator = visible;
  else
    fnd::dispatchMain([visible] { g_indicator = visible; });
}

bool ZEVO_DataRequestBase::netWorkActivityIndicatorVisible() {
  return g_indicator;
}

fnd::HttpRequest ZEVO_DataRequestBase::buildRequest() {
  // https goes out as POST whatever method was set, and httpMethod() reports POST afterwards.
  if (lower(url_.substr(0, url_.find(':'))) == "https") httpMethod_ = "POST";
  fnd::HttpRequest request;
  request.url = url_;
  request.userAgent = ZEVO_GetAppInfo::getDeviceNameAndGeneration();
  request.method = httpMethod_;
  // Form values are sent with POST only; with another method they are left out.
  if (upper(httpMethod_) == "POST" && postValues_) {
    // A form body: keys and values percent-encoded, so that "&", "=" or "+" in a value can
    // neither add a field nor change one.
    std::string body;
    for (const auto& [key, value] : *postValues_) {
      if (!body.empty()) body += "&";
      body +=
          ZEVO_Utils::URLEncodedStringWithString(key) + "=" + ZEVO_Utils::URLEncodedStringWithString(value);
    }
    request.body = body;
  }
  request.timeout = timeOut_;
  return request;
}

fnd::Status ZEVO_DataRequestBase::requestData() {
  if (!isUrlText(url_)) {
    const std::string reason = "the URL text does not form a URL";
    ZEVO_API_Log::debug("ZEVO_EXCEPTION", reason);
    setNetWorkActivityIndicatorVisble(false);
    return fnd::failure(1, reason);
  }
  fnd::HttpRequest request = buildRequest();
  // Set before sending and never reset, so the manager does not send this request again. A refused
  // URL returns above and leaves it false.
  started_ = true;
  setNetWorkActivityIndicatorVisble(true);
  if (usesConnectionForm())
    sendWithConnection(std::move(request));
  else
    sendAsynchronous(std::move(request));
  return fnd::success();
}

void ZEVO_DataRequestBase::sendAsynchronous(fnd::HttpRequest request) {
  auto self = shared_from_this();
  // The returned task is not stored, so connection_ stays empty: canell does nothing in this form,
  // and dropAnswer can only silence the reply, not stop the transfer.
  fnd::Http::send(std::move(request), [self](const fnd::HttpResponse& response, const fnd::HttpError& error) {
    if (!error) ZEVO_API_Log::debug("sendAsynchronousRequest", responseSummary(self->url_, response));
    if (error)
      self->answer(std::nullopt, transportError(error));
    else
      self->answer(response.body, std::nullopt);
    setNetWorkActivityIndicatorVisble(false);
  });
}

void ZEVO_DataRequestBase::sendWithConnection(fnd::HttpRequest request) {
  auto self = shared_from_this();
  connection_ = fnd::Http::send(
      std::move(request), [self](const fnd::HttpResponse& response, const fnd::HttpError& error) {
        self->connection_.reset();
        // canell and dropAnswer clear the block before cancelling, which marks the cancellation as
        // the request's own. A cancellation with the block still set is reported as code -999.
        if (error.code == fnd::HttpErrorCode::Cancelled && !self->finishBlock_)
          return;  // cancelled by canell()
        if (error) {
          ServiceError e = transportError(error);
          ZEVO_API_Log::error("didFailWithError", e.domain);
          auto block = std::move(self->finishBlock_);
          self->finishBlock_ = nullptr;
          if (block) block(std::nullopt, e);
          setNetWorkActivityIndicatorVisble(false);
          return;
        }
        ZEVO_API_Log::debug("didReceiveResponse", std::to_string(response.status));
        if (response.status >= 500 && response.status <= 599) {
          self->answer(std::nullopt, ServiceError{statusText(response.status), response.status,
                                                  statusText(response.status), nullptr});
          setNetWorkActivityIndicatorVisble(false);
          return;
        }
        std::string length = header(response, "content-length");
        // -1 means the reply gave no length.
        self->dataLenth_ = length.empty() ? -1 : std::strtoll(length.c_str(), nullptr, 10);
        self->bufferData_ = response.body;
        ZEVO_API_Log::debug("didReceiveData", std::to_string(response.body.size()));
        ZEVO_API_Log::debug("didFinishLoading", "");
        self->finished_ = true;
        self->answer(self->bufferData_, std::nullopt);
        setNetWorkActivityIndicatorVisble(false);
      });
}

void ZEVO_DataRequestBase::answer(const std::optional<std::string>& body,
                                  const std::optional<ServiceError>& error) {
  // Taken out first: the block may drop this request's answer (cancelling its owner) while it
  // runs, which must not destroy the block under its own feet.
  auto block = std::move(finishBlock_);
  // Moving out need not leave the member empty; the explicit reset makes a second answer call
  // nothing.
  finishBlock_ = nullptr;
  if (block) block(body, error);
}

void ZEVO_DataRequestBase::canell() {
  if (!connection_) return;
  // Must come before cancel(): the callback recognises its own cancellation by the missing block.
  finishBlock_ = nullptr;
  connection_->cancel();
  connection_.reset();
}

void ZEVO_DataRequestBase::dropAnswer() {
  // Unlike canell, this forgets the block even without a connection, so a reply to
  // sendAsynchronous finds nobody to call.
  finishBlock_ = nullptr;
  if (!connection_) return;
  connection_->cancel();
  connection_.reset();
}
