/*
 * Keeps the buttons as entries and builds the real ones from them at every presentation. A tap
 * runs through clickButton to the callbacks and on to dismissWithClickedButtonIndex; visible_
 * gates both, so they do nothing unless the popup is shown. The did-callbacks run from animation
 * completions. setUp must have made the panel before present fills it.
 */
#include "platform/ui/PopupView.hpp"

#include "platform/ui/Window.hpp"

namespace ui {

PopupView::PopupView(const Rect& frame) : View(frame) {
  setBackgroundColor(Color::fromWhite(0, 0.4));
  setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  layer().zPosition = kZPosition;
}

void PopupView::setUp() {
  panel_ = std::make_shared<View>();
  panel_->setBackgroundColor(Color::fromWhite(0.97));
  panel_->layer().cornerRadius = 7;
  panel_->setClipsToBounds(true);
  addSubview(panel_);
}

int PopupView::addButton(const std::string& title, ButtonKind kind, std::function<void()> handler) {
  entries_.push_back({title, kind, std::move(handler)});
  int index = numberOfButtons() - 1;
  // The first Cancel button gives the index; later ones leave it alone, as they do an index of 0
  // or more set by setCancelButtonIndex.
  if (kind == ButtonKind::Cancel && cancelIndex_ < 0) cancelIndex_ = index;
  return index;
}

std::string PopupView::buttonTitleAt(int index) const {
  return index >= 0 && index < numberOfButtons() ? entries_[static_cast<std::size_t>(index)].title : "";
}

PopupView::ButtonKind PopupView::buttonKindAt(int index) const {
  return index >= 0 && index < numberOfButtons() ? entries_[static_cast<std::size_t>(index)].kind
                                                 : ButtonKind::Default;
}

std::shared_ptr<Button> PopupView::buttonAt(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

void PopupView::present(const ViewRef& host) {
  auto win = host ? host->window() : nullptr;
  if (!win) return;
  // Buttons of an earlier presentation go first, so that positions in buttons_ match those in
  // entries_.
  for (auto& b : buttons_) b->removeFromSuperview();
  buttons_.clear();
  for (int i = 0; i < numberOfButtons(); ++i) {
    auto button = std::make_shared<Button>(Rect{}, ButtonType::System);
    button->setTitle(entries_[static_cast<std::size_t>(i)].title);
    if (entries_[static_cast<std::size_t>(i)].kind == ButtonKind::Destructive)
      button->setTitleColor(Color::red());
    if (i == cancelIndex_)
      button->titleLabel()->setFont(Font::boldSystem(17));
    else
      button->titleLabel()->setFont(Font::system(17));
    // The popup owns its buttons, so a strong capture here would form a cycle that keeps both
    // alive.
    std::weak_ptr<View> weak = weak_from_this();
    button->addTarget(ControlEvent::TouchUpInside, [weak, i](Control&) {
      if (auto self = std::static_pointer_cast<PopupView>(weak.lock())) self->clickButton(i);
    });
    panel_->addSubview(button);
    buttons_.push_back(button);
  }
  if (onWillPresent) onWillPresent();
  setFrame(win->bounds());
  win->addSubview(shared_from_this());
  visible_ = true;
  layoutIfNeeded();
  std::weak_ptr<View> weak = weak_from_this();
  View::animate(0.2, {}, [weak](bool) {
    auto self = std::static_pointer_cast<PopupView>(weak.lock());
    // A popup dismissed before this completion runs gets no onDidPresent.
    if (self && self->visible_ && self->onDidPresent) self->onDidPresent();
  });
}

void PopupView::clickButton(int index) {
  if (!visible_ || index < 0 || index >= numberOfButtons()) return;
  // The callbacks or the removal may drop the last outside reference; this one keeps the popup
  // alive until the method returns.
  auto keep = shared_from_this();
  if (onClickedButton) onClickedButton(index);
  // The handler is copied out of its entry, so it stays valid even if it adds buttons and entries_
  // reallocates.
  if (auto handler = entries_[static_cast<std::size_t>(index)].handler) handler();
  // If a callback has already dismissed the popup, visible_ is false and this call does nothing:
  // the first index stands.
  dismissWithClickedButtonIndex(index, true);
}

void PopupView::dismissWithClickedButtonIndex(int index, bool) {
  if (!visible_) return;
  auto keep = shared_from_this();
  if (onWillDismiss) onWillDismiss(index);
  visible_ = false;
  removeFromSuperview();
  // The block owns the popup, so onDidDismiss and didFinishDismissal still have an object to run
  // on after the window has let it go.
  View::animate(0.2, {}, [keep, index](bool) {
    auto self = std::static_pointer_cast<PopupView>(keep);
    if (self->onDidDismiss) self->onDidDismiss(index);
    self->didFinishDismissal();
  });
}

}  // namespace ui
