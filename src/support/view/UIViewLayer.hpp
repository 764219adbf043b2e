#pragma once

#include "platform/ui/Geometry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/View.hpp"

// A mirrored reflection below an image, an endless spin, and pausing and resuming a view's
// layer animations.
class UIViewLayer {
 public:
  // Adds to the view the image at the frame and, directly below it, its mirror image at the
  // opacity, fading out downwards (fully clear from 40% of its height on). Answers the view.
  static ui::ViewRef reflectImage(const ui::ImageRef& image, const ui::Rect& frame, double opacity,
                                  const ui::ViewRef& view);

  // Half a turn every `duration` seconds without end; resumes a paused layer.
  static void startRotationAnimatingWithDuration(ui::View& view, double duration);
  static void stopRotationAnimating(ui::View& view);
  static void pauseAnimating(ui::View& view);
  static void resumeAnimating(ui::View& view);
};
