#include "platform/ui/WebView.hpp"

#include "platform/foundation/RunLoop.hpp"

namespace ui {

WebView::~WebView() {
  if (task_) task_->cancel();
}

void WebView::loadRequest(const std::string& url) {
  start(url, NavigationType::Other);
}

void WebView::reload() {
  if (!url_.empty()) start(url_, NavigationType::Reload);
}

void WebView::start(const std::string& url, NavigationType type) {
  if (shouldStartLoad && !shouldStartLoad(url, type)) return;
  stopLoading();
  url_ = url;
  requested_.push_back(url);
  auto seq = ++loadSeq_;
  std::weak_ptr<View> weak = weak_from_this();
  fnd::dispatchMain([weak, seq] {
    auto self = std::static_pointer_cast<WebView>(weak.lock());
    if (self && self->loadSeq_ == seq && self->didStartLoad) self->didStartLoad();
  });
  fnd::HttpRequest request;
  request.url = url;
  task_ =
      fnd::Http::send(request, [weak, seq](const fnd::HttpResponse& response, const fnd::HttpError& error) {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || self->loadSeq_ != seq) return;
        self->task_.reset();
        if (error) {
          if (self->didFailLoad) self->didFailLoad(error);
          return;
        }
        self->html_ = response.body;
        self->setNeedsDisplay();
        if (self->didFinishLoad) self->didFinishLoad();
      });
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  stopLoading();
  url_ = baseURL;
  html_ = html;
  auto seq = ++loadSeq_;
  std::weak_ptr<View> weak = weak_from_this();
  fnd::dispatchMain([weak, seq] {
    auto self = std::static_pointer_cast<WebView>(weak.lock());
    if (!self || self->loadSeq_ != seq) return;
    self->setNeedsDisplay();
    if (self->didStartLoad) self->didStartLoad();
    if (self->didFinishLoad) self->didFinishLoad();
  });
}

void WebView::stopLoading() {
  ++loadSeq_;
  if (task_) {
    auto task = std::move(task_);
    task->cancel();
  }
}

std::string WebView::stringByEvaluatingJavaScript(const std::string& script) {
  scripts_.push_back(script);
  return "";
}

}  // namespace ui
