/*
 * Keeps one orientation for the whole process and posts a notification when it changes, provided
 * at least one request for notifications is open.
 */
#include "platform/ui/DeviceOrientation.hpp"

#include "platform/foundation/NotificationCenter.hpp"

namespace ui {
namespace {
DeviceOrientation::Value g_current = DeviceOrientation::Portrait;
int g_generating = 0;
}  // namespace

DeviceOrientation::Value DeviceOrientation::current() {
  return g_current;
}

void DeviceOrientation::set(Value orientation) {
  if (orientation == g_current) return;
  // Stored before the post, so an observer asking current() gets the new value.
  g_current = orientation;
  if (g_generating > 0)
    fnd::NotificationCenter::defaultCenter().post(DidChangeNotification, static_cast<int>(orientation));
}

void DeviceOrientation::beginGeneratingNotifications() {
  ++g_generating;
}
void DeviceOrientation::endGeneratingNotifications() {
  // A surplus end is ignored; a negative count would swallow a later begin.
  if (g_generating > 0) --g_generating;
}
bool DeviceOrientation::isGeneratingNotifications() {
  return g_generating > 0;
}

void DeviceOrientation::reset() {
  g_current = Portrait;
  g_generating = 0;
}

}  // namespace ui
