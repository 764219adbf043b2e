#pragma once

// The application-wide pause of touch delivery while a container animates between states.
// Calls nest; each begin is paired with exactly one end. While paused, the key window that
// was key at the first begin takes no touches.
class KitInteraction {
 public:
  static void beginIgnoringInteractionEvents();
  static void endIgnoringInteractionEvents();
  static bool isIgnoringInteractionEvents();
};
