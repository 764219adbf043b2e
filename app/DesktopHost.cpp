#include "app/DesktopHost.hpp"

#include <SDL.h>
#include <cairo.h>

#include <cmath>

#include "platform/foundation/Clock.hpp"
#include "platform/render/Bitmap.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Screen.hpp"

namespace {

// A turning spinner redraws this often; everything else only when it changed.
constexpr double kAnimationInterval = 1.0 / 24;
constexpr double kFrameInterval = 1.0 / 60;

double fittingScale(ui::Size screen) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  for (double s : {2.0, 1.5, 1.0})
    if (screen.width * s <= usable.w && screen.height * s <= usable.h - 40) return s;
  return 1;
}

// SDL's video stays up for the life of the process once started: shutting it down unloads
// the X libraries, which loses the records they keep for the display.
fnd::Status startVideo() {
  static bool started = false;
  if (started) return fnd::success();
  // The host handles SIGINT and SIGTERM itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A click that brings the window to the front is a tap like any other.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fnd::failure(1, SDL_GetError());
  started = true;
  return fnd::success();
}

}  // namespace

DesktopHost::DesktopHost() {
  onClose = [] { fnd::RunLoop::main().stop(); };
}

DesktopHost::~DesktopHost() {
  if (timer_) timer_->invalidate();
  if (window_) SDL_DestroyWindow(window_);
}

fnd::Status DesktopHost::open(double scale) {
  if (window_) return fnd::success();
  if (auto started = startVideo(); !started) return started;
  ui::Size screen = ui::Screen::bounds().size;
  scale_ = scale > 0 ? scale : fittingScale(screen);
  window_ = SDL_CreateWindow("Zevo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(std::lround(screen.width * scale_)),
                             static_cast<int>(std::lround(screen.height * scale_)), SDL_WINDOW_SHOWN);
  if (!window_) return fnd::failure(1, SDL_GetError());
  SDL_StartTextInput();
  exposed_ = true;
  timer_ = fnd::RunLoop::main().schedule(
      kFrameInterval, true, [this] { pump(); }, fnd::TimerMode::Common);
  return fnd::success();
}

void DesktopHost::windowOrigin(int& x, int& y) const {
  x = y = 0;
  if (window_) SDL_GetWindowPosition(window_, &x, &y);
}

ui::Point DesktopHost::toPoints(double x, double y) const {
  return {x / scale_, y / scale_};
}

void DesktopHost::pump() {
  if (!window_) return;
  SDL_Event event;
  while (window_ && SDL_PollEvent(&event)) handle(event);
  if (!window_) return;
  double now = fnd::Clock::nowSeconds();
  input_.tick(now);
  // Layout first, so that what it moves is drawn in this frame.
  auto windows = render::screenWindows();
  for (const auto& w : windows) w->layoutIfNeeded();
  bool changed = watcher_.takeChanges(windows);
  bool moving = renderer_.stats().animating && now - lastFrame_ >= kAnimationInterval;
  // View animations draw every frame, and once more when the last one arrived.
  bool sliding = ui::View::runningAnimationCount() > 0;
  if (changed || moving || sliding || sliding_ || exposed_) present();
  sliding_ = sliding;
}

void DesktopHost::present() {
  exposed_ = false;
  lastFrame_ = fnd::Clock::nowSeconds();
  render::Bitmap frame = render::snapshotScreen(renderer_, scale_);
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (frame.isNull() || !target) return;
  cairo_surface_t* pixels = frame.surface();
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      cairo_image_surface_get_data(pixels), frame.width(), frame.height(), 32,
      cairo_image_surface_get_stride(pixels), SDL_PIXELFORMAT_ARGB8888);
  if (!source) return;
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(source, nullptr, target, nullptr);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurface(window_);
  ++frames_;
}

void DesktopHost::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (onClose) onClose();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        exposed_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.pointerCancelled();
      if (e.window.event == SDL_WINDOWEVENT_CLOSE && onClose) onClose();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT)
        input_.pointerDown(toPoints(e.button.x, e.button.y), e.button.clicks);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.state & SDL_BUTTON_LMASK) input_.pointerMoved(toPoints(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) input_.pointerUp(toPoints(e.button.x, e.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      // Turning the wheel away shows what is above: the content moves down.
      input_.wheel(toPoints(x, y), -e.wheel.preciseX * flip * render::DesktopInput::kWheelStep,
                   e.wheel.preciseY * flip * render::DesktopInput::kWheelStep);
      break;
    }
    case SDL_TEXTINPUT:
      input_.text(e.text.text);
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_BACKSPACE) input_.backspace();
      if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input_.enter();
      if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
        char* pasted = SDL_GetClipboardText();
        input_.text(pasted);
        SDL_free(pasted);
      }
      break;
    default:
      break;
  }
}
