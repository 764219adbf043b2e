/*
 * Builds a row of equally wide tab buttons and keeps one of them selected. setTitles makes buttons
 * and separators but leaves them outside the view tree; layoutSubviews places and adds them, then
 * selects the first tab if none is chosen. Taps, selectAtIndex and that first selection all go
 * through itemDidClick, which updates the state, tells the listeners and moves the flag.
 */
#include "src/kit/BPTabSegmentControl.hpp"

#include <algorithm>

// The titles wait in initialTitles_ until setUp, because the tap closures need weak_from_this,
// which yields nothing while the constructor runs.
BPTabSegmentControl::BPTabSegmentControl(const ui::Rect& frame, std::vector<std::string> titles,
                                         SelectionHandler handler)
    : ui::Control(frame), selectionHandler(std::move(handler)), initialTitles_(std::move(titles)) {}

void BPTabSegmentControl::setUp() {
  setTitles(initialTitles_);
  initialTitles_.clear();
}

void BPTabSegmentControl::setTitles(const std::vector<std::string>& titles) {
  if (titles == titles_ && !items_.empty()) return;
  titles_ = titles;
  // The loop walks a copy because removing a view changes the list of subviews. The flag view is
  // removed too, but flagView_ keeps it for the next selection to add again.
  const std::vector<ui::ViewRef> old = subviews();
  for (const auto& view : old) view->removeFromSuperview();
  setupTabItemWithTitles(titles);
  // With -1 the next layout selects the first new tab and reports it.
  currentSelectedIndex_ = -1;
  setNeedsLayout();
}

void BPTabSegmentControl::setupTabItemWithTitles(const std::vector<std::string>& titles) {
  items_.clear();
  sepLines_.clear();
  curItem_.reset();
  std::weak_ptr<ui::View> weak = weak_from_this();
  for (std::size_t i = 0; i < titles.size(); ++i) {
    auto button = ui::make<ui::Button>(ui::Rect{}, ui::ButtonType::Custom);
    button->setTitle(titles[i]);
    button->setTitleColor(ui::Color::black());
    button->setTitleColor(ui::Color::red(), ui::ControlState::Selected);
    button->titleLabel()->setFont(ui::Font::system(14));
    button->setBackgroundColor(ui::Color::white());
    // The button owns this closure, so a strong reference to the button would keep it alive
    // forever.
    std::weak_ptr<ui::Button> weakButton = button;
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak, weakButton](ui::Control&) {
      auto self = std::static_pointer_cast<BPTabSegmentControl>(weak.lock());
      if (auto b = weakButton.lock(); self && b) self->itemDidClick(b);
    });
    items_.push_back(button);
    if (i >= 1) {
      auto line = ui::make<BPLine>(ui::Rect{0, 0, 1, 10});
      line->setAlpha(kSeparatorAlpha);
      line->layer().zPosition = 99;
      sepLines_.push_back(line);
    }
  }
}

void BPTabSegmentControl::layoutSubviews() {
  if (titles_.empty()) return;
  const double w = bounds().width(), h = bounds().height();
  const double n = static_cast<double>(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // With 3 tabs in a width of 300, the tabs start at 0, 100 and 200, and the separators stand at
    // 100 and 200.
    items_[i]->setFrame({static_cast<double>(i) * w / n, 0, w / n, h});
    if (items_[i]->superview().get() != this) addSubview(items_[i]);
  }
  for (std::size_t j = 0; j < sepLines_.size(); ++j) {
    sepLines_[j]->setFrame({w / n * static_cast<double>(j + 1), 8, 1, h - 16});
    if (sepLines_[j]->superview().get() != this) addSubview(sepLines_[j]);
  }
  // This comes after the frames are set, because the flag copies the frame of the selected button.
  if (currentSelectedIndex_ == -1 && !items_.empty()) itemDidClick(items_.front());
}

void BPTabSegmentControl::selectAtIndex(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  itemDidClick(items_[static_cast<std::size_t>(index)]);
}

void BPTabSegmentControl::itemDidClick(const std::shared_ptr<ui::Button>& button) {
  auto current = curItem_.lock();
  // A tap on the selected tab ends here, so listeners hear only of changes.
  if (current == button) return;
  const auto it = std::find(items_.begin(), items_.end(), button);
  if (it == items_.end()) return;
  if (current) current->setSelected(false);
  curItem_ = button;
  button->setSelected(true);
  currentSelectedIndex_ = static_cast<int>(it - items_.begin());
  // The index and button states are already new here, so a listener reads the new selection.
  sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  if (selectionHandler) selectionHandler(currentSelectedIndex_);
  showSelectedFlagViewAtIndex(currentSelectedIndex_);
}

void BPTabSegmentControl::showSelectedFlagViewAtIndex(int index) {
  // The index is -1 here if a listener has just replaced the titles.
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  if (!flagView_) {
    flagView_ = std::make_shared<ui::ImageView>();
    if (auto picture = ui::Image::named("btn_selected_red"))
      flagView_->setImage(picture->resizable({0, 0, 10, 0}));
    // Above the separators, which sit at 99.
    flagView_->layer().zPosition = 100;
  }
  flagView_->setFrame(items_[static_cast<std::size_t>(index)]->frame());
  if (!flagView_->superview()) addSubview(flagView_);
}
