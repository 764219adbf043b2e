#pragma once

namespace ui {

// The way the device is held. While some part of the program asked for orientation
// notifications, each change posts DidChangeNotification with the new orientation (an int)
// as the object. The host (or a test) reports the changes.
class DeviceOrientation {
 public:
  enum Value {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
  };
  static constexpr const char* DidChangeNotification = "ui.device.orientationDidChange";

  static Value current();
  static void set(Value orientation);

  // Nested: notifications flow while begin was called more often than end.
  static void beginGeneratingNotifications();
  static void endGeneratingNotifications();
  static bool isGeneratingNotifications();

  static void reset();
};

}  // namespace ui
