/*
 * Shows a box whose content follows the mode: updateIndicator swaps the indicator view, and
 * layoutSubviews sizes the box around the indicator and the two labels. Setters that change a size
 * only ask for layout. show and hide fade the whole view and share showing_ and hideTimer_, so a
 * newer call cancels a pending delayed hide. setUp must run before the text, font and colour
 * methods, which use the views it makes.
 */
#include "platform/ui/ProgressHUD.hpp"

#include <algorithm>

#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/ProgressView.hpp"

namespace ui {

ProgressHUD::ProgressHUD(const Rect& frame) : View(frame) {
  setTag(kDefaultTag);
  setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  setOpaque(false);
  // Starts invisible; show fades it in.
  setAlpha(0);
}

void ProgressHUD::setUp() {
  bezel_ = std::make_shared<View>();
  bezel_->layer().cornerRadius = 10;
  bezel_->setBackgroundColor(Color::fromWhite(0, 0.8));
  addSubview(bezel_);
  label_ = std::make_shared<Label>();
  label_->setFont(Font::boldSystem(16));
  label_->setTextColor(Color::white());
  label_->setTextAlignment(TextAlignment::Center);
  // A long message wraps inside the box rather than being cut off.
  label_->setNumberOfLines(0);
  details_ = std::make_shared<Label>();
  details_->setFont(Font::boldSystem(12));
  details_->setTextColor(Color::white());
  details_->setTextAlignment(TextAlignment::Center);
  details_->setNumberOfLines(0);
  bezel_->addSubview(label_);
  bezel_->addSubview(details_);
  // Comes last because the indicator is put into the bezel, which must exist by now.
  updateIndicator();
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const ViewRef& view, bool animated) {
  if (!view) return nullptr;
  auto hud = ui::make<ProgressHUD>(view->bounds());
  hud->removeFromSuperViewOnHide = true;
  view->addSubview(hud);
  hud->show(animated);
  return hud;
}

std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allHUDsForView(const ViewRef& view) {
  std::vector<std::shared_ptr<ProgressHUD>> huds;
  if (!view) return huds;
  for (const auto& sub : view->subviews())
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub)) huds.push_back(hud);
  return huds;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(const ViewRef& view) {
  auto huds = allHUDsForView(view);
  return huds.empty() ? nullptr : huds.back();
}

std::size_t ProgressHUD::hideAllHUDsForView(const ViewRef& view, bool animated) {
  auto huds = allHUDsForView(view);
  // The loop runs over a separate list of owning pointers, so removing a HUD from the view neither
  // disturbs it nor frees the HUD halfway.
  for (auto& hud : huds) {
    hud->removeFromSuperViewOnHide = true;
    hud->hide(animated);
  }
  return huds.size();
}

void ProgressHUD::setMode(Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  updateIndicator();
}

void ProgressHUD::setLabelText(const std::string& text) {
  label_->setText(text);
  setNeedsLayout();
}

void ProgressHUD::setDetailsLabelText(const std::string& text) {
  details_->setText(text);
  setNeedsLayout();
}

void ProgressHUD::setLabelFont(const Font& font) {
  label_->setFont(font);
  setNeedsLayout();
}

void ProgressHUD::setDetailsLabelFont(const Font& font) {
  details_->setFont(font);
  setNeedsLayout();
}

void ProgressHUD::setColor(std::optional<Color> color) {
  color_ = color;
  bezel_->setBackgroundColor(color ? *color : Color::fromWhite(0, 0.8));
}

void ProgressHUD::setProgress(double progress) {
  progress_ = std::clamp(progress, 0.0, 1.0);
  // Only a ProgressView takes the value directly, which includes a custom view of that type. For
  // the ring modes the redraw below shows it.
  if (auto bar = std::dynamic_pointer_cast<ProgressView>(indicator_)) bar->setProgress(progress_);
  setNeedsDisplay();
}

void ProgressHUD::setCustomView(ViewRef view) {
  customView_ = std::move(view);
  // In other modes the view is just kept; switching to CustomView later puts it in the box.
  if (mode_ == Mode::CustomView) updateIndicator();
}

void ProgressHUD::updateIndicator() {
  // The old indicator leaves the box before the new one comes in. A custom view is still held by
  // customView_, so it can return when the mode does.
  if (indicator_) indicator_->removeFromSuperview();
  indicator_.reset();
  switch (mode_) {
    case Mode::Indeterminate: {
      auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::WhiteLarge);
      spinner->startAnimating();
      indicator_ = spinner;
      break;
    }
    case Mode::Determinate:
    case Mode::AnnularDeterminate:
      // The ring itself is drawn from the HUD's mode and progress.
      indicator_ = std::make_shared<View>(Rect{0, 0, 37, 37});
      break;
    case Mode::DeterminateHorizontalBar: {
      auto bar = std::make_shared<ProgressView>();
      bar->setFrame({0, 0, 120, 2});
      // A new bar starts at 0, so it is given the progress set before the mode changed.
      bar->setProgress(progress_);
      indicator_ = bar;
      break;
    }
    case Mode::CustomView:
      indicator_ = customView_;
      break;
    case Mode::Text:
      break;
  }
  if (indicator_) bezel_->addSubview(indicator_);
  setNeedsLayout();
}

void ProgressHUD::show(bool animated) {
  // A delayed hide left from before would otherwise take away the HUD just shown.
  if (hideTimer_) hideTimer_->invalidate();
  showing_ = true;
  if (auto up = superview()) {
    // The superview may have been resized or replaced since the HUD was made, so its present
    // bounds are taken.
    setFrame(up->bounds());
    up->bringSubviewToFront(this);
  }
  // Lays the box out before the fade, so that only the alpha is animated.
  layoutIfNeeded();
  View::animate(animated ? 0.3 : 0, [this] { setAlpha(1); });
}

void ProgressHUD::hide(bool animated) {
  if (hideTimer_) hideTimer_->invalidate();
  // A second hide ends here, so completionBlock is scheduled once per show. The timer above is
  // cancelled even then.
  if (!showing_) return;
  showing_ = false;
  // The fade holds the block, not the HUD: the HUD's running animation holds the fade, so
  // holding the HUD from there would keep both alive for good if the fade never ends.
  View::animate(
      animated ? 0.3 : 0, [this] { setAlpha(0); },
      [done = completionBlock](bool) {
        if (done) done();
      });
  // Follows at once and does not wait for the fade's completion.
  if (removeFromSuperViewOnHide) removeFromSuperview();
}

void ProgressHUD::hide(bool animated, double delay) {
  // Only the latest delay counts.
  if (hideTimer_) hideTimer_->invalidate();
  // The HUD holds the timer, so the timer's block holds the HUD weakly to avoid a cycle.
  std::weak_ptr<View> weak = weak_from_this();
  hideTimer_ = fnd::RunLoop::main().after(delay, [weak, animated] {
    if (auto self = std::static_pointer_cast<ProgressHUD>(weak.lock())) self->hide(animated);
  });
}

void ProgressHUD::layoutSubviews() {
  Rect area = bounds();
  // Leaves a margin on both sides inside the box and outside it: 320 points with margin 20 allow
  // text 240 wide, in a box of 280.
  double maxWidth = std::max(0.0, area.width() - 4 * margin);
  Size indicator = indicator_ ? indicator_->bounds().size : Size{};
  Size label = label_->sizeThatFits({maxWidth, 0});
  label.width = std::min(label.width, maxWidth);
  Size details = details_->sizeThatFits({maxWidth, 0});
  double gap = 4;
  double width = std::max({indicator.width, label.width, details.width});
  double height = indicator.height;
  // The gap is added only between parts that are there. A 37-point ring over a label 100 by 20
  // gives 37 + 4 + 20 = 61, so the box is 140 by 101.
  if (label.height > 0) height += (height > 0 ? gap : 0) + label.height;
  if (details.height > 0) height += (height > 0 ? gap : 0) + details.height;
  Size box{width + 2 * margin, height + 2 * margin};
  // Squaring comes before the minimum size, so minSize has the last word: 140 by 101 becomes 140
  // by 140, and a minimum of 160 by 100 then makes it 160 by 140.
  if (square) box.width = box.height = std::max(box.width, box.height);
  box.width = std::max(box.width, minSize.width);
  box.height = std::max(box.height, minSize.height);
  bezel_->setFrame(
      {area.midX() - box.width / 2 + xOffset, area.midY() - box.height / 2 + yOffset, box.width, box.height});

  // Centres the stack in a box that may be taller than it needs: 61 points in 140 start at 39.5,
  // and the label follows at 80.5.
  double y = (box.height - height) / 2;
  auto place = [&](View* v, Size s) {
    // An empty part takes neither room nor gap, in step with the height summed above.
    if (s.height <= 0) return;
    v->setFrame({(box.width - s.width) / 2, y, s.width, s.height});
    y += s.height + gap;
  };
  if (indicator_) place(indicator_.get(), indicator);
  place(label_.get(), label);
  place(details_.get(), details);
}

}  // namespace ui
