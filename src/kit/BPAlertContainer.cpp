/*
 * Wraps a view in a rounded, clipping frame and pops it in; the enlarged, faded state is set
 * outside the animation, so just the way back is animated.
 */
#include "src/kit/BPAlertContainer.hpp"

std::shared_ptr<BPAlertContainer> BPAlertContainer::initWithView(const ui::ViewRef& view) {
  // A null view gives an empty container of zero size.
  const ui::Rect bounds = view ? view->bounds() : ui::Rect{};
  auto container = std::make_shared<BPAlertContainer>(bounds);
  container->layer().cornerRadius = kCornerRadius;
  container->setClipsToBounds(true);
  if (view) {
    view->setFrame({0, 0, bounds.width(), bounds.height()});
    container->addSubview(view);
  }
  return container;
}

void BPAlertContainer::showAnimated(bool animated) {
  setTransform(ui::Transform::scale(kPopScale, kPopScale));
  setAlpha(kPopAlpha);
  ui::View::animate(stepTime(animated), [this] {
    setTransform(ui::Transform::identity());
    setAlpha(1.0);
  });
}

void BPAlertContainer::dismissAnimated(bool animated) {
  ui::View::animate(stepTime(animated), [] {});
}
