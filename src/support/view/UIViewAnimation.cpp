/*
 * Builds animations for a view in two ways. The named transitions and the spinning group are
 * described as layer animations and handed to the view's layer, while the bounces and the
 * rotate-and-scale effect change view properties inside animate blocks. A null view is ignored
 * throughout.
 */
#include "src/support/view/UIViewAnimation.hpp"

#include <numbers>

namespace {

// Seconds, shared by the transitions except the flip, which takes 0.85.
constexpr double kDuration = 0.55;

// Common path of the transitions: type picks the effect and subtype its direction, left empty
// where the effect is given none.
void addTransition(const ui::ViewRef& view, const std::string& type, const std::string& subtype,
                   double duration, const std::string& timing) {
  if (!view) return;
  ui::LayerAnimation transition;
  transition.type = type;
  transition.subtype = subtype;
  transition.duration = duration;
  transition.timing = timing;
  transition.fillMode = "forwards";
  view->layer().addAnimation(std::move(transition));
}

// Sets only the end value; no start value is given here.
ui::LayerAnimation basic(const std::string& keyPath, fnd::Json toValue, double duration,
                         const std::string& timing) {
  ui::LayerAnimation animation;
  animation.keyPath = keyPath;
  animation.type = "basic";
  animation.toValue = std::move(toValue);
  animation.duration = duration;
  animation.timing = timing;
  return animation;
}

}  // namespace

void UIViewAnimation::animationReveal(const ui::ViewRef& view, const std::string& direction) {
  addTransition(view, "reveal", direction, kDuration, "easeIn");
}

void UIViewAnimation::animationFade(const ui::ViewRef& view) {
  addTransition(view, "fade", "", kDuration, "easeInEaseOut");
}

void UIViewAnimation::animationPush(const ui::ViewRef& view, const std::string& direction) {
  addTransition(view, "push", direction, kDuration, "easeOut");
}

void UIViewAnimation::animationMove(const ui::ViewRef& view, const std::string& direction) {
  addTransition(view, "moveIn", direction, kDuration, "easeOut");
}

void UIViewAnimation::animationFlip(const ui::ViewRef& view, const std::string& direction) {
  addTransition(view, "oglFlip", direction, 0.85, "easeOut");
}

void UIViewAnimation::animationCurl(const ui::ViewRef& view, const std::string& direction) {
  addTransition(view, "pageCurl", direction, kDuration, "easeOut");
}

void UIViewAnimation::animationUnCurl(const ui::ViewRef& view, const std::string& direction) {
  addTransition(view, "pageUnCurl", direction, kDuration, "easeOut");
}

void UIViewAnimation::animationCube(const ui::ViewRef& view, const std::string& direction) {
  addTransition(view, "cube", direction, kDuration, "easeOut");
}

void UIViewAnimation::animationRippleEffect(const ui::ViewRef& view) {
  addTransition(view, "rippleEffect", "fromRight", kDuration, "easeOut");
}

void UIViewAnimation::animationSuckEffect(const ui::ViewRef& view) {
  addTransition(view, "suckEffect", "fromRight", kDuration, "easeOut");
}

// Here the caller's string is the transition type itself, not a direction.
void UIViewAnimation::animationCameraEffect(const ui::ViewRef& view, const std::string& type) {
  addTransition(view, type, "", kDuration, "easeOut");
}

void UIViewAnimation::animationRotateAndScaleDownUp(const ui::ViewRef& view) {
  if (!view) return;
  ui::LayerAnimation group;
  group.type = "group";
  group.duration = 0.75;
  group.autoreverses = true;
  group.repeatCount = 1;
  // An angle of 4π radians is two full turns. Both parts last as long as the group, so spin and
  // shrink end together before autoreverse plays them back: 0.75 s out and 0.75 s back.
  group.animations = {basic("transform.rotation.z", 4 * std::numbers::pi, 0.75, "easeInEaseOut"),
                      basic("transform.scale", 0, 0.75, "easeInEaseOut")};
  view->layer().addAnimation(std::move(group), "animationGroup");
}

void UIViewAnimation::animationRotateAndScaleEffects(const ui::ViewRef& view) {
  if (!view) return;
  // The blocks hold the view weakly, so a pending completion neither keeps it alive nor touches it
  // once it has gone.
  std::weak_ptr<ui::View> weak = view;
  ui::View::animate(
      0.75,
      [weak] {
        auto v = weak.lock();
        if (!v) return;
        // A scale of exactly 0 would make the transform impossible to invert; 0.001 is small
        // enough to look like nothing.
        v->setTransform(ui::Transform::scale(0.001, 0.001));
        // A half turn about a tilted axis, over in 0.45 s while the shrinking takes 0.75 s.
        ui::LayerAnimation turn =
            basic("transform", {{"angle", std::numbers::pi}, {"axis", {0.7, 0.4, 0.8}}}, 0.45, "");
        turn.repeatCount = 1;
        v->layer().addAnimation(std::move(turn));
      },
      [weak](bool) {
        // Growing back starts from the completion, so it follows the shrinking instead of
        // competing with it. The finished flag is ignored, so an interrupted shrink is also
        // followed by growth.
        ui::View::animate(0.75, [weak] {
          if (auto v = weak.lock()) v->setTransform(ui::Transform::scale(1, 1));
        });
      });
}

void UIViewAnimation::animationBounceIn(const ui::ViewRef& view) {
  if (!view) return;
  // The tiny duration makes this practically a jump to a tenth of the size at alpha 0.8, a
  // starting state from which animationBounceOut can grow the view.
  ui::View::animate(0.0001, [&view] {
    view->setAlpha(0.8);
    view->setTransform(ui::Transform::scale(0.1, 0.1));
  });
}

void UIViewAnimation::animationBounceOut(const ui::ViewRef& view) {
  if (!view) return;
  // Ends at the identity, so any other transform the view had is dropped too.
  ui::View::animate(0.73, [&view] {
    view->setAlpha(1.0);
    view->setTransform(ui::Transform::identity());
  });
}

void UIViewAnimation::animationBounce(const ui::ViewRef& view) {
  if (!view) return;
  // Bounds and centre are saved first because emptying the frame overwrites both; the block then
  // animates back to the saved values.
  const ui::Rect bounds = view->bounds();
  const ui::Point center = view->center();
  view->setFrame({});
  ui::View::animate(0.75, [&view, bounds, center] {
    view->setAlpha(1);
    view->setBounds(bounds);
    view->setCenter(center);
  });
}
