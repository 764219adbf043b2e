#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/DesktopHost.hpp"
#include "tests/platform/render/XServer.hpp"
#include "tests/support/ui/UiTest.hpp"

// A test of the desktop window on an X server of its own, looked at and clicked as a person
// would; skipped where Xvfb is not installed. The test opens host_ when its tree is ready.
class DesktopTest : public zt::UiTest {
 protected:
  void SetUp() override {
    if (!XServer::isInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    UiTest::SetUp();
    x_ = &server();
    ASSERT_TRUE(x_->isRunning()) << "Xvfb did not start";
    setenv("DISPLAY", x_->name().c_str(), 1);
  }
  void TearDown() override {
    host_.reset();
    x_ = nullptr;
    if (!IsSkipped()) UiTest::TearDown();
  }

  // A point of the phone's screen on the desktop.
  void desktop(ui::Point p, int& x, int& y) const {
    host_->windowOrigin(x, y);
    x += static_cast<int>(p.x * host_->scale());
    y += static_cast<int>(p.y * host_->scale());
  }
  void click(ui::Point p) {
    int x, y;
    desktop(p, x, y);
    x_->click(x, y);
  }
  unsigned long shownAt(ui::Point p) {
    int x, y;
    desktop(p, x, y);
    return x_->colourAt(x, y);
  }

  // One X server for the whole test process. The host's video, once started, stays with the
  // display it first opened for the life of the process, so a server ended after one test
  // would break the connection under the next one's window. The server goes by itself when
  // the process ends and its connections close.
  static XServer& server() {
    static XServer* const shared = new XServer();
    return *shared;
  }

  XServer* x_ = nullptr;
  std::unique_ptr<DesktopHost> host_;
};
