/*
 * Runs the SDL window as a loop of ticks: open() creates it and schedules a timer on the main run
 * loop, and each tick calls pump(). A tick first drains SDL's events, which become touches, text
 * or life-cycle calls, then lays out the windows, follows the key window's size and draws a frame
 * if something asks for one. Event handlers do not draw; they set exposed_ and leave the drawing
 * to the end of the tick. Positions arrive in window pixels and are divided by scale_ before the
 * interface sees them.
 */
#include "app/DesktopHost.hpp"

#include <SDL.h>
#include <cairo.h>

#include <cmath>

#include "app/WindowLifeCycle.hpp"
#include "platform/foundation/Clock.hpp"
#include "platform/render/Bitmap.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Application.hpp"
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
  // Set only after success, so a failed start is tried again by the next open().
  started = true;
  return fnd::success();
}

}  // namespace

DesktopHost::DesktopHost() {
  onClose = [] { fnd::RunLoop::main().stop(); };
}

DesktopHost::~DesktopHost() {
  // The timer's callback holds a plain this, so it has to stop before the object goes.
  if (timer_) timer_->invalidate();
  if (window_) SDL_DestroyWindow(window_);
}

fnd::Status DesktopHost::open(double scale) {
  if (window_) return fnd::success();
  if (auto started = startVideo(); !started) return started;
  ui::Size screen = ui::Screen::bounds().size;
  scale_ = scale > 0 ? scale : fittingScale(screen);
  shown_ = screen;
  // SDL takes whole pixels: 320 x 568 points at scale 1.5 make a window of 480 x 852.
  window_ = SDL_CreateWindow("Zevo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(std::lround(screen.width * scale_)),
                             static_cast<int>(std::lround(screen.height * scale_)), SDL_WINDOW_SHOWN);
  if (!window_) return fnd::failure(1, SDL_GetError());
  // Typed characters arrive as SDL_TEXTINPUT only while text input is on.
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
  // The inverse of the drawing scale: at 1.5, window pixel 150 is point 100.
  return {x / scale_, y / scale_};
}

void DesktopHost::pump() {
  if (!window_) return;
  SDL_Event event;
  while (window_ && SDL_PollEvent(&event)) handle(event);
  if (!window_) return;
  double now = fnd::Clock::nowSeconds();
  input_.tick(now);
  if (pinch_ && now - pinch_->last >= kPinchPause) endPinch();
  // Layout first, so that what it moves is drawn in this frame.
  auto windows = render::screenWindows();
  for (const auto& w : windows) w->layoutIfNeeded();
  followInterface();
  // Asked on every tick, outside the condition below, so that the watcher is also brought up to
  // date when another reason already calls for a frame.
  bool changed = watcher_.takeChanges(windows);
  // The timer ticks about every 16.7 ms, so a spinner's next frame comes on the first tick at
  // which 41.7 ms have passed since the last one, whatever caused that one.
  bool moving = renderer_.stats().animating && now - lastFrame_ >= kAnimationInterval;
  // View animations draw every frame, and once more when the last one arrived.
  bool sliding = ui::View::runningAnimationCount() > 0;
  if (changed || moving || sliding || sliding_ || exposed_) present();
  // Remembers this tick's answer, so the first tick without a running animation still draws the
  // final position.
  sliding_ = sliding;
}

// The desktop window turns with the interface: landscape while the key window is.
void DesktopHost::followInterface() {
  auto key = ui::Application::shared().keyWindow();
  if (!key) return;
  ui::Size size = key->bounds().size;
  // An empty size keeps the last good one, as neither a window nor a bitmap can be made from it.
  if (size == shown_ || size.width <= 0 || size.height <= 0) return;
  shown_ = size;
  SDL_SetWindowSize(window_, static_cast<int>(std::lround(size.width * scale_)),
                    static_cast<int>(std::lround(size.height * scale_)));
  exposed_ = true;
}

void DesktopHost::present() {
  exposed_ = false;
  lastFrame_ = fnd::Clock::nowSeconds();
  // Upright, the screen snapshot already has the right size. Otherwise a bitmap is made for the
  // turned size, for example 852 x 480 pixels for 568 x 320 points at 1.5, and the windows are
  // drawn into it below.
  render::Bitmap frame = shown_ == ui::Screen::bounds().size
                             ? render::snapshotScreen(renderer_, scale_)
                             : render::Bitmap(static_cast<int>(std::lround(shown_.width * scale_)),
                                              static_cast<int>(std::lround(shown_.height * scale_)));
  if (!frame.isNull() && shown_ != ui::Screen::bounds().size) {
    cairo_t* cr = cairo_create(frame.surface());
    // Black lies under whatever the windows leave uncovered.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_scale(cr, scale_, scale_);
    renderer_.drawWindows(cr, render::screenWindows());
    cairo_destroy(cr);
    // cairo requires a flush before its pixels are read directly, as the blit below does.
    cairo_surface_flush(frame.surface());
  }
  // Fetched for each frame, because resizing the window invalidates the earlier surface. SDL owns
  // it, so it is not freed here.
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (frame.isNull() || !target) return;
  cairo_surface_t* pixels = frame.surface();
  // This surface borrows the bitmap's pixels without copying them, so it must be freed while frame
  // is still alive.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      cairo_image_surface_get_data(pixels), frame.width(), frame.height(), 32,
      cairo_image_surface_get_stride(pixels), SDL_PIXELFORMAT_ARGB8888);
  if (!source) return;
  // SDL would otherwise blend a surface with alpha into the previous frame; here the pixels
  // replace it.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(source, nullptr, target, nullptr);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurface(window_);
  ++frames_;
}

void DesktopHost::closed() {
  if (closed_) return;  // the window's close and the quit that follows it are one close
  // Set before the calls below, so that a close arriving from within them returns at once.
  closed_ = true;
  // The application hears of its end before onClose, which by default stops the loop.
  deliverWindowEvent(ui::Application::shared(), WindowEvent::Closed);
  if (onClose) onClose();
}

void DesktopHost::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          exposed_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The release of a held button may not reach a window without focus, so the touch is
          // ended first.
          input_.pointerCancelled();
          deliverWindowEvent(ui::Application::shared(), WindowEvent::FocusLost);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          deliverWindowEvent(ui::Application::shared(), WindowEvent::FocusGained);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          deliverWindowEvent(ui::Application::shared(), WindowEvent::Minimized);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          exposed_ = true;
          deliverWindowEvent(ui::Application::shared(), WindowEvent::Restored);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          closed();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT)
        input_.pointerDown(toPoints(e.button.x, e.button.y), e.button.clicks);
      break;
    case SDL_MOUSEMOTION:
      // Motion counts as a finger only while the left button is down; plain hovering is ignored.
      if (e.motion.state & SDL_BUTTON_LMASK) input_.pointerMoved(toPoints(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) input_.pointerUp(toPoints(e.button.x, e.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      // A flipped wheel reports the opposite sign. Multiplying by -1 gives both kinds the same
      // meaning, so a notch away is +1 either way.
      double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      if (SDL_GetModState() & KMOD_CTRL) {
        pinch(toPoints(x, y), e.wheel.preciseY * flip);
        break;
      }
      // Turning the wheel away shows what is above: the content moves down.
      input_.wheel(toPoints(x, y), -e.wheel.preciseX * flip * render::DesktopInput::kWheelStep,
                   e.wheel.preciseY * flip * render::DesktopInput::kWheelStep);
      break;
    }
    case SDL_TEXTINPUT:
      input_.text(e.text.text);
      break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL) endPinch();
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_BACKSPACE) input_.backspace();
      if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input_.enter();
      // Ctrl+V arrives as a key press, not as text, so the clipboard is read here and goes the
      // same way as typing. SDL hands over a copy that must be released with SDL_free.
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

// Two fingers 100 points apart around the pointer, spread by each notch turned away.
void DesktopHost::pinch(ui::Point at, double notches) {
  // A purely sideways turn has no vertical notches and must not put fingers down.
  if (notches == 0) return;
  if (!pinch_) {
    auto window = ui::Application::shared().keyWindow();
    if (!window) return;
    // The centre stays where the pinch began, even if the pointer moves between notches. The
    // window is held weakly, so a pinch doesn't keep it alive.
    pinch_ = Pinch{window, at, 50, 0};
    window->sendTouches(ui::TouchPhase::Began, {{at.x - 50, at.y}, {at.x + 50, at.y}});
  }
  pinch_->last = fnd::Clock::nowSeconds();
  // The spread is half the distance between the fingers and grows by multiplication: from 50, one
  // notch away gives 55 and a second 60.5, while one notch back from 50 gives about 45.5.
  pinch_->spread *= std::pow(kPinchStep, notches);
  ui::Point c = pinch_->centre;
  if (auto window = pinch_->window.lock())
    window->sendTouches(ui::TouchPhase::Moved, {{c.x - pinch_->spread, c.y}, {c.x + pinch_->spread, c.y}});
}

void DesktopHost::endPinch() {
  if (!pinch_) return;
  Pinch p = *pinch_;
  // Cleared before the touches are sent, so a call back into this class finds no pinch to end
  // twice. The fingers lift where the last move left them.
  pinch_.reset();
  if (auto window = p.window.lock())
    window->sendTouches(ui::TouchPhase::Ended,
                        {{p.centre.x - p.spread, p.centre.y}, {p.centre.x + p.spread, p.centre.y}});
}
