/*
 * Counts nested pauses and touches the window only at the outermost begin and end.
 */
#include "src/kit/KitInteraction.hpp"

#include <memory>

#include "platform/ui/Application.hpp"
#include "platform/ui/Window.hpp"

namespace {
int depth = 0;
std::weak_ptr<ui::Window> paused;
bool wasInteractive = true;
}  // namespace

void KitInteraction::beginIgnoringInteractionEvents() {
  if (depth++ > 0) return;
  auto window = ui::Application::shared().keyWindow();
  // Held weakly, and empty without a key window; the matching end then only lowers the count.
  paused = window;
  if (!window) return;
  wasInteractive = window->isUserInteractionEnabled();
  window->setUserInteractionEnabled(false);
}

void KitInteraction::endIgnoringInteractionEvents() {
  // An end without a begin is ignored, so depth never goes below 0.
  if (depth == 0 || --depth > 0) return;
  if (auto window = paused.lock()) window->setUserInteractionEnabled(wasInteractive);
  paused.reset();
}

bool KitInteraction::isIgnoringInteractionEvents() {
  return depth > 0;
}
