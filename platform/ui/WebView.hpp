#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Http.hpp"
#include "platform/ui/HtmlText.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// A page from an address. The page is fetched through the platform's HTTP and kept as text;
// it shows as readable text on white (its title, then headings, paragraphs and line breaks, no
// pictures, no scripts) in a scroll view that fills the web view. The delegate's blocks hear when a load
// starts, finishes or fails. Every address asked for is recorded.
class WebView : public View {
 public:
  enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

  explicit WebView(const Rect& frame = {}) : View(frame) {}
  ~WebView() override;

  // Unless shouldStartLoad refuses: didStartLoad on a later turn, then didFinishLoad with the
  // page or didFailLoad with the transport error (a URL that is not http or https fails
  // without a request). A new load or stopLoading drops the one before without a word.
  void loadRequest(const std::string& url);
  void loadHTMLString(const std::string& html, const std::string& baseURL = "");
  void reload();
  void stopLoading();
  bool isLoading() const { return task_ != nullptr; }
  // The last address asked for, and the body of the last page loaded.
  const std::string& url() const { return url_; }
  const std::string& html() const { return html_; }
  const std::vector<std::string>& requestedURLs() const { return requested_; }
  // What the page shows, and the scroll view that shows it (made with the first page).
  const std::vector<HtmlBlock>& pageBlocks() const { return blocks_; }
  const std::shared_ptr<ScrollView>& scrollView() const { return page_; }
  const std::vector<std::shared_ptr<Label>>& pageLabels() const { return labels_; }
  // The page's title, shown above its text (a hidden label when the page has none).
  const std::string& pageTitle() const { return title_; }
  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
  // Scripts are recorded and answer the empty text: there is no script engine here.
  std::string stringByEvaluatingJavaScript(const std::string& script);
  const std::vector<std::string>& evaluatedScripts() const { return scripts_; }

  bool scrollEnabled = true;
  bool bounces = true;
  bool scalesPageToFit = false;

  std::function<bool(const std::string& url, NavigationType)> shouldStartLoad;
  std::function<void()> didStartLoad;
  std::function<void()> didFinishLoad;
  std::function<void(const fnd::HttpError&)> didFailLoad;

  void layoutSubviews() override;

  static constexpr double kPageMargin = 14;

 private:
  void start(const std::string& url, NavigationType type);
  // Shows the page kept in html_.
  void showPage();

  std::string url_;
  std::string html_;
  std::vector<std::string> requested_;
  std::vector<std::string> scripts_;
  std::vector<HtmlBlock> blocks_;
  std::shared_ptr<ScrollView> page_;
  std::vector<std::shared_ptr<Label>> labels_;
  std::string title_;
  std::shared_ptr<Label> titleLabel_;
  fnd::HttpTaskRef task_;
  std::uint64_t loadSeq_ = 0;
};

}  // namespace ui
