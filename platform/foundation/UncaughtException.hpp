#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fnd {

// What the process knows of an exception that nothing caught.
struct UncaughtException {
  std::string name;                           // the exception's type
  std::string reason;                         // its message (what()), empty for a value that has none
  std::vector<std::string> callStackSymbols;  // the frames where it was thrown, innermost first
};

// Called with the exception just before the process ends; the application installs one at
// launch.
using UncaughtExceptionHandler = void (*)(const UncaughtException&);
void setUncaughtExceptionHandler(UncaughtExceptionHandler handler);
UncaughtExceptionHandler uncaughtExceptionHandler();

// Makes the process's terminate handler the reporter of uncaught exceptions: an exception
// that leaves main, a run-loop block, a timer or any thread (or a call of std::terminate) is
// described, its report is appended to uncaughtExceptionLog() in the home and a line naming
// it goes to standard error, the installed handler is called, and the process aborts. Nothing
// catches on the way, so the stack is the one at the throw.
void installUncaughtExceptionLogger();

// The report file: Library/Logs/exception.log in the application's home.
std::filesystem::path uncaughtExceptionLog();

}  // namespace fnd
