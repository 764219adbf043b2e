/*
 * Starts an Xvfb process and acts on it as a client through the XTEST extension. The constructor
 * hands the server the write end of a pipe, waits up to ten seconds for the display number to come
 * back, and opens the connection that click, key and colourAt share. If a step fails, display_
 * stays null, isRunning() is false and those three do nothing. The destructor closes the
 * connection before it stops the process.
 */
#include "tests/platform/render/XServer.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Tries the PATH directories in order and returns the first executable Xvfb, or an empty string if
// there is none.
std::string findXvfb() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / "Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return "";
}

// A request that fails (a point off the screen) answers nothing instead of ending the test.
int ignoreErrors(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

bool XServer::isInstalled() {
  return !findXvfb().empty();
}

XServer::XServer() {
  std::string program = findXvfb();
  int fds[2];
  if (program.empty() || pipe(fds) != 0) return;
  std::vector<std::string> args = {program, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                   "1280x1024x24", "-nolisten", "tcp",
                                   // Ends when its last client goes: when the test process ends.
                                   "-terminate"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child needs only the write end, which stays open under the number given to -displayfd.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copy closed, a server that dies early ends the pipe: read returns 0 and the
  // loop stops before its deadline.
  close(fds[1]);
  // It writes the display's number once it takes connections.
  std::string number;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pid_ > 0 && number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{fds[0], POLLIN, 0};
    // Waits 100 ms at most, so the deadline is checked again even when nothing arrives.
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    number += c;
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) return;
  // "7\n" becomes ":7".
  name_ = ":" + number.substr(0, number.find('\n'));
  display_ = XOpenDisplay(name_.c_str());
  // The handler holds for the whole process; Xlib's default one would exit.
  XSetErrorHandler(ignoreErrors);
}

XServer::~XServer() {
  if (display_) XCloseDisplay(display_);
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Reaps the child, which would otherwise stay a zombie.
    waitpid(pid_, nullptr, 0);
  }
}

void XServer::click(int x, int y) {
  if (!display_) return;
  // A button event carries no position, so the pointer must move first.
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XFlush(display_);
}

void XServer::key(const std::string& name) {
  if (!display_) return;
  KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name.c_str()));
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XFlush(display_);
}

unsigned long XServer::colourAt(int x, int y) {
  if (!display_) return 0;
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}
