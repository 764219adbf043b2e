/*
 * Translates window events into calls on the application, which keeps its own state.
 */
#include "app/WindowLifeCycle.hpp"

#include "platform/ui/Application.hpp"

void deliverWindowEvent(ui::Application& app, WindowEvent event) {
  switch (event) {
    case WindowEvent::FocusGained:
      // Focus may also come while the application is in the background or already active; then
      // nothing is called.
      if (app.state() == ui::ApplicationState::Inactive) app.becomeActive();
      break;
    case WindowEvent::FocusLost:
      app.resignActive();
      break;
    case WindowEvent::Minimized:
      app.enterBackground();
      break;
    case WindowEvent::Restored:
      app.enterForeground();
      break;
    case WindowEvent::Closed:
      app.enterBackground();
      app.terminate();
      break;
  }
}
