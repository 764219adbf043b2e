#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Result.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/render/DesktopInput.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SceneWatcher.hpp"

struct SDL_Window;
union SDL_Event;

// The client's screen on a desktop: an SDL2 window of the device's screen size, scaled to
// fit the desktop, that shows the application's windows, draws again when something changed,
// and turns the mouse and keyboard into touches and typing. Driven by a timer of the main
// run loop at the display's rate once open.
class DesktopHost {
 public:
  DesktopHost();
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Opens the window; `scale` is window pixels per point (0: the largest of 2, 1.5 and 1
  // that fits the desktop). Fails without a display.
  fnd::Status open(double scale = 0);
  bool isOpen() const { return window_ != nullptr; }
  double scale() const { return scale_; }
  // Where the window's top-left is on the desktop, in desktop pixels.
  void windowOrigin(int& x, int& y) const;

  // Takes the events that arrived and draws again if needed; the run loop calls it.
  void pump();
  int framesPresented() const { return frames_; }
  // The size of the picture shown, in points: the key window's, turned with the interface.
  ui::Size shownSize() const { return shown_; }

  // Ctrl + wheel pinches around the pointer: each notch spreads (or closes) two fingers by
  // this factor; the fingers lift after kPinchPause without a notch or when Ctrl is let go.
  static constexpr double kPinchStep = 1.1;
  static constexpr double kPinchPause = 0.3;

  // Window focus, minimising, restoring and closing reach the application as its life-cycle
  // calls. Once the window was closed (the application has terminated), onClose runs; the
  // default stops the main run loop.
  std::function<void()> onClose;

 private:
  void handle(const SDL_Event& event);
  void present();
  void closed();
  ui::Point toPoints(double x, double y) const;
  void followInterface();
  void pinch(ui::Point at, double notches);
  void endPinch();

  struct Pinch {
    std::weak_ptr<ui::Window> window;
    ui::Point centre;
    double spread = 0;
    double last = 0;
  };
  std::optional<Pinch> pinch_;
  ui::Size shown_;

  SDL_Window* window_ = nullptr;
  fnd::TimerRef timer_;
  render::Renderer renderer_;
  render::SceneWatcher watcher_;
  render::DesktopInput input_;
  double scale_ = 1;
  double lastFrame_ = 0;
  bool exposed_ = true;
  bool closed_ = false;
  bool sliding_ = false;
  int frames_ = 0;
};
