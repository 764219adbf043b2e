/*
 * Rebuilds the labels from scratch whenever the tags or the colour change, inside a scroll view
 * that setUp creates; display() does nothing until that container exists. A tap runs from the
 * label's recognizer through touchedTag to the delegate.
 */
#include "src/kit/TagsView.hpp"

#include "platform/ui/TapGestureRecognizer.hpp"

void TagsView::setUp() {
  auto container = ui::make<ui::ScrollView>(bounds());
  setView(container);
  addSubview(container);
}

void TagsView::setTags(const std::vector<std::string>& tags) {
  textArray_ = tags;
  fittedSize_ = {};
  display();
}

void TagsView::setLabelBackgroundColor(std::optional<ui::Color> color) {
  labelBackgroundColor_ = color;
  display();
}

void TagsView::display() {
  const auto& container = view();
  if (!container) return;
  // Loops over a copy of the list, because removing a label changes the container's own one.
  for (auto subviews = container->subviews(); auto& v : subviews) v->removeFromSuperview();

  std::weak_ptr<TagsView> weak = std::static_pointer_cast<TagsView>(shared_from_this());
  ui::Point at{0, 0};
  double bottom = 0;
  for (std::size_t i = 0; i < textArray_.size(); ++i) {
    if (i > 0) {
      // kRowEnd is the x of the last column, not the right edge: x runs 0, 100, 200, 300, and the
      // fifth tag starts the next row at (0, 40).
      if (at.x >= kRowEnd)
        at = {0, at.y + kRowStep};
      else
        at.x += kStepX;
    }
    auto label = std::make_shared<ui::Label>(ui::Rect{at.x, at.y, kLabelWidth, kLabelHeight});
    label->setFont(ui::Font::system(16));
    label->setBackgroundColor(labelBackgroundColor_.value_or(ui::Color::rgba(0.93, 0.93, 0.93, 1)));
    label->setText(textArray_[i]);
    label->setTextAlignment(ui::TextAlignment::Left);
    label->shadowColor = ui::Color::clear();
    label->shadowOffset = {0, 0};
    label->layer().masksToBounds = true;
    // Half the label's height of 20, which makes both ends semicircles.
    label->layer().cornerRadius = 10;
    label->layer().borderColor = ui::Color::lightGray();
    label->layer().borderWidth = 0;
    label->setUserInteractionEnabled(true);
    // The label owns its recognizer, so a strong reference to the label in the block would form a
    // cycle and keep both alive after removal.
    std::weak_ptr<ui::Label> weakLabel = label;
    label->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weak, weakLabel](ui::GestureRecognizer&) {
          auto self = weak.lock();
          auto tapped = weakLabel.lock();
          if (self && tapped) self->touchedTag(*tapped);
        }));
    container->addSubview(label);
    // Ends up as the lower edge of the last label: 9 tags reach the row at y 80, so 100.
    bottom = at.y + kLabelHeight;
  }
  // The content reaches the bottom of the last row.
  if (!textArray_.empty() && bottom > container->frame().height())
    container->setContentSize({container->frame().width(), bottom});
}
