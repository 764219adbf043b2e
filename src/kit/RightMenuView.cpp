/*
 * Turns filter groups into rows of segment controls and keeps each group's selectedIndex in step
 * with its row. A tap comes in through segmentControlSelectedIndex, which stores the index in the
 * group and hands the whole list to the delegate. The query and description builders read the
 * group records, not the controls. dataArray_ and segmentControls_ run in parallel, so a position
 * in one names the same row in the other.
 */
#include "src/kit/RightMenuView.hpp"

#include "platform/ui/Screen.hpp"

RightMenuView::RightMenuView(std::vector<std::shared_ptr<ScreenSectionInfo>> groups)
    : dataArray_(std::move(groups)) {}

void RightMenuView::setUp() {
  // Under the status and navigation bars.
  const double top = 65;
  const double width = ui::Screen::bounds().width();
  auto self = std::static_pointer_cast<RightMenuView>(shared_from_this());
  for (std::size_t k = 0; k < dataArray_.size(); ++k) {
    const auto& group = dataArray_[k];
    // A null group still gets a control, with no titles, so the two lists stay aligned.
    auto control = ui::make<XTScreenSegmentControl>(
        ui::Rect{0, kRowHeight * static_cast<double>(k), width, kRowHeight},
        group ? group->titlesForSection() : std::vector<std::string>{}, XTSegmentControl::Highlight);
    control->delegate = std::weak_ptr<XTSegmentControlDelegate>(self);
    // The control is not in segmentControls_ yet, so a callback from this call would match no row
    // and change nothing.
    control->selectIndex(0);
    addSubview(control);
    segmentControls_.push_back(control);
  }
  setBackgroundColor(ui::Color::white());
  setFrame({0, top, width, 0});
  // A weak handle, so the observer does not keep the panel alive.
  std::weak_ptr<ui::View> weak = self;
  observers_.add(kClearNotification, [weak](const fnd::Notification&) {
    if (auto menu = std::static_pointer_cast<RightMenuView>(weak.lock())) menu->clearParameters();
  });
}

void RightMenuView::segmentControlSelectedIndex(XTSegmentControl& control, int index) {
  for (std::size_t k = 0; k < segmentControls_.size(); ++k) {
    if (segmentControls_[k].get() != &control) continue;
    if (dataArray_[k]) dataArray_[k]->selectedIndex = index;
    if (auto d = delegate.lock()) d->menuViewDidSelectParam(*this, dataArray_);
    return;
  }
}

void RightMenuView::clearParameters() {
  for (const auto& group : dataArray_)
    if (group) group->selectedIndex = 0;
  // Before setUp there are no controls; the double bound then makes this loop do nothing.
  for (std::size_t k = 0; k < dataArray_.size() && k < segmentControls_.size(); ++k) {
    segmentControls_[k]->selectIndex(0);
    if (dataArray_[k]) dataArray_[k]->selectedIndex = 0;
  }
}

bool RightMenuView::isDefaultScreenParameters() const {
  for (const auto& group : dataArray_)
    if (group && group->selectedIndex != 0) return false;
  return true;
}

std::string RightMenuView::selectedParameters() const {
  std::string joined;
  for (std::size_t k = 0; k < dataArray_.size(); ++k) {
    // The separator depends on position, not content: pieces "a=1", "" and "b=2" give "a=1&&b=2".
    if (k > 0) joined += '&';
    const auto item = dataArray_[k] ? dataArray_[k]->itemAtIndex(dataArray_[k]->selectedIndex) : nullptr;
    if (item && item->clickParam) joined += *item->clickParam;
  }
  return joined;
}

std::string RightMenuView::selectedDescriptionText() const {
  std::string joined;
  bool first = true;
  for (const auto& group : dataArray_) {
    const auto item = group ? group->itemAtIndex(group->selectedIndex) : nullptr;
    // An option with empty query text, such as allItem, filters nothing and is skipped. The
    // separator therefore follows `first` rather than the group's position.
    if (!item || !item->clickParam || item->clickParam->empty()) continue;
    if (!first) joined += '/';
    joined += item->title.value_or("");
    first = false;
  }
  return joined;
}
