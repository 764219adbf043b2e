/*
 * Maps keyed by state hold what the button shows, and refresh() copies the entries for the current
 * state into a label and an image view. Most setters store their value and then refresh; changes
 * of state, and of tint for a system button, take the same path. Each refresh asks for layout and
 * drawing, and layoutSubviews() places the two subviews from what they then hold. Background
 * images have no subview, so setting one asks for drawing alone.
 */
#include "platform/ui/Button.hpp"

#include <algorithm>

namespace ui {

Button::Button(const Rect& frame, ButtonType type) : Control(frame), type_(type) {}

// Tries the exact state, then Selected if its bit is set, then Normal. For Selected | Highlighted
// with entries for Normal and Selected, the Selected one is returned; for Highlighted alone, the
// Normal one.
template <typename T>
std::optional<T> Button::lookup(const std::map<unsigned, T>& values, unsigned state) {
  if (auto it = values.find(state); it != values.end()) return it->second;
  if (state & ControlState::Selected)
    if (auto it = values.find(ControlState::Selected); it != values.end()) return it->second;
  if (auto it = values.find(ControlState::Normal); it != values.end()) return it->second;
  return std::nullopt;
}

// The label and image view are made on first use: a view cannot hold subviews while it is
// being constructed.
const std::shared_ptr<Label>& Button::titleLabel() {
  // The member is set before refresh() runs, and refresh() tests the member instead of calling
  // this getter, so the two don't recurse.
  if (!titleLabel_) {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::system(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(titleLabel_);
    refresh();
  }
  return titleLabel_;
}

const std::shared_ptr<ImageView>& Button::imageView() {
  if (!imageView_) {
    imageView_ = std::make_shared<ImageView>();
    insertSubview(imageView_, 0);
    refresh();
  }
  return imageView_;
}

void Button::setTitle(const std::string& title, unsigned state) {
  // An empty title is still an entry: it stops the fallback to Normal and hides the label in that
  // state.
  titles_[state] = title;
  titleLabel();
  refresh();
}

std::string Button::titleForState(unsigned state) const {
  return lookup(titles_, state).value_or("");
}

void Button::setAttributedTitle(std::optional<AttributedString> title, unsigned state) {
  // No title erases the entry, so the state falls back again as if it had never been set.
  if (title)
    attributedTitles_[state] = std::move(*title);
  else
    attributedTitles_.erase(state);
  titleLabel();
  refresh();
}

std::optional<AttributedString> Button::attributedTitleForState(unsigned state) const {
  return lookup(attributedTitles_, state);
}

void Button::setTitleColor(const Color& color, unsigned state) {
  titleColors_[state] = color;
  refresh();
}

Color Button::titleColorForState(unsigned state) const {
  // A colour set for Normal is found here for a disabled button too, so the grey and the tint
  // apply when the lookup finds nothing.
  if (auto c = lookup(titleColors_, state)) return *c;
  if (type_ == ButtonType::System) return state & ControlState::Disabled ? Color::gray() : tintColor();
  return Color::white();
}

void Button::setImage(ImageRef image, unsigned state) {
  // A null image is stored as an entry as well, so that state shows no image instead of the normal
  // one.
  images_[state] = std::move(image);
  imageView();
  refresh();
}

ImageRef Button::imageForState(unsigned state) const {
  return lookup(images_, state).value_or(nullptr);
}

void Button::setBackgroundImage(ImageRef image, unsigned state) {
  backgrounds_[state] = std::move(image);
  setNeedsDisplay();
}

ImageRef Button::backgroundImageForState(unsigned state) const {
  return lookup(backgrounds_, state).value_or(nullptr);
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  contentInsets_ = insets;
  setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  titleInsets_ = insets;
  setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  imageInsets_ = insets;
  setNeedsLayout();
}

void Button::stateDidChange() {
  refresh();
}

void Button::tintColorDidChange() {
  if (type_ == ButtonType::System) refresh();
}

void Button::didMoveToSuperview() {
  if (type_ == ButtonType::System) refresh();
}

void Button::refresh() {
  // The plain text and colour go in first and the attributed title last, because it has to win
  // over both.
  if (titleLabel_) {
    titleLabel_->setText(currentTitle());
    titleLabel_->setTextColor(titleColorForState(state()));
    if (auto attributed = attributedTitleForState(state()))
      titleLabel_->setAttributedText(std::move(attributed));
    titleLabel_->setHidden(titleLabel_->text().empty());
  }
  if (imageView_) {
    imageView_->setImage(currentImage());
    imageView_->setHidden(!imageView_->image());
  }
  setNeedsLayout();
  setNeedsDisplay();
}

void Button::layoutSubviews() {
  Rect content = bounds().inset(contentInsets_);
  Size imageSize = imageView_ && imageView_->image() ? imageView_->image()->size() : Size{};
  Size titleSize = titleLabel_ ? titleLabel_->sizeThatFits(content.size) : Size{};
  // The image keeps its own size and the title gets what is left: in 100 points, a 20 point image
  // cuts a 90 point title to 80. The inner max keeps the width from going negative beside an image
  // wider than the content.
  titleSize.width = std::min(titleSize.width, std::max(0.0, content.width() - imageSize.width));
  titleSize.height = std::min(titleSize.height, content.height());
  double total = imageSize.width + titleSize.width;

  double x = content.x();
  double factor = 1;
  switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::Center:
      // With 100 points of content, an image of 20 and a title of 40, the pair starts at 20 and
      // the title at 40.
      x += (content.width() - total) / 2;
      factor = 0.5;
      break;
    case ContentHorizontalAlignment::Right:
      x = content.maxX() - total;
      break;
    case ContentHorizontalAlignment::Left:
      break;
    case ContentHorizontalAlignment::Fill:
      titleSize.width = std::max(0.0, content.width() - imageSize.width);
      break;
  }
  auto top = [&](double h) {
    switch (contentVerticalAlignment()) {
      case ContentVerticalAlignment::Top:
        return content.y();
      case ContentVerticalAlignment::Bottom:
        return content.maxY() - h;
      default:
        return content.y() + (content.height() - h) / 2;
    }
  };
  double vfactor = contentVerticalAlignment() == ContentVerticalAlignment::Center ? 0.5 : 1;
  // Edge insets shift each part: fully towards an edge, half when centred.
  auto shifted = [&](Rect r, const EdgeInsets& e) {
    return r.offsetBy((e.left - e.right) * factor, (e.top - e.bottom) * vfactor);
  };
  if (imageView_)
    imageView_->setFrame(
        shifted({x, top(imageSize.height), imageSize.width, imageSize.height}, imageInsets_));
  if (titleLabel_)
    titleLabel_->setFrame(shifted(
        {x + imageSize.width, top(titleSize.height), titleSize.width, titleSize.height}, titleInsets_));
}

Size Button::sizeThatFits(Size) const {
  // The offered size is ignored. Title and image insets move their parts without making the button
  // larger, so the content insets alone are added.
  Size image = currentImage() ? currentImage()->size() : Size{};
  Size title = titleLabel_ ? titleLabel_->sizeThatFits({0, 0}) : Size{};
  return {image.width + title.width + contentInsets_.left + contentInsets_.right,
          std::max(image.height, title.height) + contentInsets_.top + contentInsets_.bottom};
}

}  // namespace ui
