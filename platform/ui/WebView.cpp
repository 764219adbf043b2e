/*
 * Fetches a page or takes its HTML as given, turns it into blocks of text and shows them as
 * stacked labels in a scroll view. Both ways in end in showPage, which rebuilds the labels and
 * leaves their frames to layoutSubviews. Work put off to a later turn carries the value loadSeq_
 * had when it was queued, and does nothing once a newer load or stopLoading has raised it.
 */
#include "platform/ui/WebView.hpp"

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/TextMeasure.hpp"

namespace ui {

namespace {

Font fontOf(const HtmlBlock& block) {
  switch (block.heading) {
    case 0:
      return Font::system(15);
    case 1:
      return Font::boldSystem(20);
    case 2:
      return Font::boldSystem(17);
    default:
      return Font::boldSystem(15);
  }
}

// The page's title stands above its text, a size larger than its largest heading.
Font titleFont() { return Font::boldSystem(22); }

}  // namespace

WebView::~WebView() {
  if (task_) task_->cancel();
}

void WebView::loadRequest(const std::string& url) {
  start(url, NavigationType::Other);
}

void WebView::reload() {
  // Without an address there is nothing to fetch, as after loadHTMLString with no base address.
  if (!url_.empty()) start(url_, NavigationType::Reload);
}

void WebView::start(const std::string& url, NavigationType type) {
  // The refusal comes before stopLoading, so a load under way goes on and url_ keeps its value.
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
        // Cleared before the delegate's blocks run, so isLoading is already false inside them.
        self->task_.reset();
        if (error) {
          // A failed load leaves html_ and the labels of the page before in place.
          if (self->didFailLoad) self->didFailLoad(error);
          return;
        }
        self->html_ = response.body;
        self->showPage();
        if (self->didFinishLoad) self->didFinishLoad();
      });
}

// Asks neither shouldStartLoad nor the network, and records no requested address. html() changes
// at once, the labels only on the later turn.
void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  stopLoading();
  url_ = baseURL;
  html_ = html;
  auto seq = ++loadSeq_;
  std::weak_ptr<View> weak = weak_from_this();
  fnd::dispatchMain([weak, seq] {
    auto self = std::static_pointer_cast<WebView>(weak.lock());
    if (!self || self->loadSeq_ != seq) return;
    self->showPage();
    if (self->didStartLoad) self->didStartLoad();
    if (self->didFinishLoad) self->didFinishLoad();
  });
}

void WebView::stopLoading() {
  // Raised even when no task is held: a page from loadHTMLString waiting for its turn has none,
  // and this is what drops it.
  ++loadSeq_;
  if (task_) {
    auto task = std::move(task_);
    task->cancel();
  }
}

void WebView::showPage() {
  blocks_ = readableBlocks(html_);
  title_ = ui::pageTitle(html_);
  if (!page_) {
    page_ = std::make_shared<ScrollView>(bounds());
    page_->setBackgroundColor(Color::white());
    page_->alwaysBounceVertical = true;
    addSubview(page_);
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(titleFont());
    titleLabel_->setTextColor(Color::fromWhite(0.1));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setLineBreakMode(LineBreakMode::WordWrap);
    titleLabel_->setBackgroundColor(Color::clear());
    page_->addSubview(titleLabel_);
  }
  titleLabel_->setText(title_);
  titleLabel_->setHidden(title_.empty());
  // labels_ is rebuilt in step with blocks_, one label for each block, because layoutSubviews
  // pairs them by index.
  for (const auto& label : labels_) label->removeFromSuperview();
  labels_.clear();
  for (const auto& block : blocks_) {
    auto label = std::make_shared<Label>();
    label->setText(block.text);
    label->setFont(fontOf(block));
    label->setTextColor(block.heading ? Color::fromWhite(0.1) : Color::fromWhite(0.2));
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    label->setBackgroundColor(Color::clear());
    page_->addSubview(label);
    labels_.push_back(std::move(label));
  }
  page_->setScrollEnabled(scrollEnabled);
  page_->setContentOffset({0, 0});
  setNeedsLayout();
  setNeedsDisplay();
}

// Blocks stand one under the other at the width of the view, a heading with more room above.
void WebView::layoutSubviews() {
  View::layoutSubviews();
  if (!page_) return;
  const Rect b = bounds();
  page_->setFrame(b);
  // Stays at least 1 when the view is narrower than its two margins.
  const double width = std::max(1.0, b.size.width - 2 * kPageMargin);
  double y = kPageMargin;
  if (!title_.empty()) {
    const Size size = measureText(title_, titleFont(), width);
    titleLabel_->setFrame({kPageMargin, y, width, size.height});
    y += size.height;
  }
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    const auto& block = blocks_[i];
    // The first block gets no gap when there is no title. With a title 26 high, a heading 20 high
    // and a paragraph 18 high, the tops are 14, 54 (14 + 26 + 14) and 82 (54 + 20 + 8), and the
    // content is 114 high with the bottom margin.
    if (i > 0 || !title_.empty()) y += block.heading ? 14 : 8;
    const Size size = measureText(block.text, fontOf(block), width);
    labels_[i]->setFrame({kPageMargin, y, width, size.height});
    y += size.height;
  }
  page_->setContentSize({b.size.width, y + kPageMargin});
}

std::string WebView::stringByEvaluatingJavaScript(const std::string& script) {
  scripts_.push_back(script);
  return "";
}

}  // namespace ui
