/*
 * Keeps whether the keyboard is up and announces each change through notifications. show and hide
 * both go through move, which builds the user information that the static readers later unpack.
 */
#include "platform/ui/Keyboard.hpp"

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Screen.hpp"

namespace ui {
namespace {

bool g_keyboardUp = false;
int g_curve = 0;

fnd::Json rectJson(const Rect& r) {
  return fnd::Json::array({r.x(), r.y(), r.width(), r.height()});
}

// Anything but an array of four numbers under the key yields a default rectangle, so foreign
// notifications can be read without throwing.
Rect rectFrom(const fnd::Json& info, const char* key) {
  if (!info.is_object()) return {};
  auto it = info.find(key);
  if (it == info.end() || !it->is_array() || it->size() != 4) return {};
  for (const auto& v : *it)
    if (!v.is_number()) return {};
  return {(*it)[0].get<double>(), (*it)[1].get<double>(), (*it)[2].get<double>(), (*it)[3].get<double>()};
}

Rect offScreen() {
  Rect s = Screen::bounds();
  // On a 320 by 480 screen this starts at y 480, just below the edge, while Keyboard::frame()
  // starts at 480 - 216 = 264.
  return {0, s.height(), s.width(), Keyboard::kHeight};
}

void move(bool up) {
  if (g_keyboardUp == up) return;
  // Set before posting, so observers of the will- notification already see the new state from
  // isVisible().
  g_keyboardUp = up;
  Rect from = up ? offScreen() : Keyboard::frame(), to = up ? Keyboard::frame() : offScreen();
  fnd::Json info = {
      {"frameBegin", rectJson(from)}, {"frameEnd", rectJson(to)}, {"duration", Keyboard::kDuration}, {"curve", g_curve}};
  fnd::NotificationCenter::defaultCenter().post(
      up ? Keyboard::WillShowNotification : Keyboard::WillHideNotification, {}, info);
  // The information is copied into the task, so the did- notification repeats the same frames and
  // curve even if the curve is changed in between.
  fnd::RunLoop::main().post([up, info] {
    fnd::NotificationCenter::defaultCenter().post(
        up ? Keyboard::DidShowNotification : Keyboard::DidHideNotification, {}, info);
  });
}

}  // namespace

bool Keyboard::isVisible() {
  return g_keyboardUp;
}

Rect Keyboard::frame() {
  Rect s = Screen::bounds();
  return {0, s.height() - kHeight, s.width(), kHeight};
}

Rect Keyboard::beginFrame(const fnd::Notification& n) {
  return rectFrom(n.userInfo, "frameBegin");
}
Rect Keyboard::endFrame(const fnd::Notification& n) {
  return rectFrom(n.userInfo, "frameEnd");
}

double Keyboard::duration(const fnd::Notification& n) {
  if (n.userInfo.is_object())
    if (auto it = n.userInfo.find("duration"); it != n.userInfo.end() && it->is_number())
      return it->get<double>();
  return 0;
}

int Keyboard::curve(const fnd::Notification& n) {
  if (n.userInfo.is_object())
    if (auto it = n.userInfo.find("curve"); it != n.userInfo.end() && it->is_number_integer())
      return it->get<int>();
  return 0;
}

void Keyboard::setAnimationCurve(int curve) {
  g_curve = curve;
}

void Keyboard::show() {
  move(true);
}
void Keyboard::hide() {
  move(false);
}
// A did- notification already queued by an earlier move is still delivered.
void Keyboard::reset() {
  g_keyboardUp = false;
  g_curve = 0;
}

}  // namespace ui
