#pragma once

namespace ui {
class Application;
}

// What happens to the client's desktop window, as far as the application's life cycle goes.
enum class WindowEvent { FocusGained, FocusLost, Minimized, Restored, Closed };

// Turns a window event into the application's life-cycle calls, in the order a phone makes
// them: losing focus resigns active; minimising resigns active, then enters the background;
// restoring enters the foreground and becomes active; gaining focus becomes active again
// (not from the background); closing enters the background, then terminates.
void deliverWindowEvent(ui::Application& app, WindowEvent event);
