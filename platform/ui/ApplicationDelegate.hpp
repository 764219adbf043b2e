#pragma once

#include <string>

#include "platform/foundation/Json.hpp"
#include "platform/ui/LocalNotification.hpp"

namespace ui {

class Application;
class Window;

// What the application was launched for.
struct LaunchOptions {
  LocalNotificationRef localNotification;  // a reminder the user opened
  std::string url;                         // an incoming URL
  std::string sourceApplication;
};

// Interface orientations as mask bits (portrait 2, upside down 4, landscape right 8,
// landscape left 16).
struct OrientationMask {
  static constexpr unsigned Portrait = 1u << 1;
  static constexpr unsigned PortraitUpsideDown = 1u << 2;
  static constexpr unsigned LandscapeRight = 1u << 3;
  static constexpr unsigned LandscapeLeft = 1u << 4;
  static constexpr unsigned AllButUpsideDown = Portrait | LandscapeLeft | LandscapeRight;
  static constexpr unsigned All = AllButUpsideDown | PortraitUpsideDown;
};

// The application's answers to its life cycle and to events from outside. Every member has
// a default that does nothing.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;

  virtual bool didFinishLaunching(Application&, const LaunchOptions&) { return true; }
  virtual void willResignActive(Application&) {}
  virtual void didEnterBackground(Application&) {}
  virtual void willEnterForeground(Application&) {}
  virtual void didBecomeActive(Application&) {}
  virtual void willTerminate(Application&) {}

  // An incoming URL. The default hands it to handleOpenURL.
  virtual bool openURL(Application& app, const std::string& url, const std::string& /*sourceApplication*/,
                       const fnd::Json& /*annotation*/) {
    return handleOpenURL(app, url);
  }
  virtual bool handleOpenURL(Application&, const std::string&) { return false; }

  virtual void didReceiveLocalNotification(Application&, const LocalNotificationRef&) {}

  virtual unsigned supportedInterfaceOrientations(Application&, Window*) {
    return OrientationMask::AllButUpsideDown;
  }
};

}  // namespace ui
