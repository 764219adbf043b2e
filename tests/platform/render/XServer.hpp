#pragma once

#include <memory>
#include <string>

// An Xvfb server of the test's own on a free display, and a person at it: pointer clicks
// and key strokes through the XTEST extension, and the colour shown at a point of the
// screen. X's own headers stay inside XServer.cpp.
class XServer {
 public:
  // Starts Xvfb (found on PATH); check isRunning().
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  static bool isInstalled();
  bool isRunning() const { return display_ != nullptr; }
  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }

  // Positions are in screen pixels.
  void click(int x, int y);
  // A key by its X name ("a", "BackSpace", "Return").
  void key(const std::string& name);
  // 0xRRGGBB.
  unsigned long colourAt(int x, int y);

 private:
  int pid_ = -1;
  std::string name_;
  struct _XDisplay* display_ = nullptr;
};
