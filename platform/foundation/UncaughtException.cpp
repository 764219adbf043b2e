/*
 * Records an exception that nobody caught before the process dies. Once installed, onTerminate
 * describes the current exception, adds the call stack, appends a report to the log, prints a line
 * to stderr, calls the registered handler if there is one, and aborts. The handler may be set
 * before or after installing, since it is looked up only at that moment.
 */
#include "platform/foundation/UncaughtException.hpp"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <typeinfo>

#include "platform/foundation/AppHome.hpp"

namespace fnd {
namespace {

// Atomic because the terminating thread may not be the one that set it.
std::atomic<UncaughtExceptionHandler> g_handler{nullptr};

// The demangler allocates its result with malloc, hence the free. A name it cannot decode is
// returned unchanged.
std::string demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                    &std::free);
  return status == 0 && plain ? plain.get() : name;
}

// "program(_ZN3fooEv+0x1c) [0x4011d6]" with the symbol in plain words.
std::string readableFrame(std::string frame) {
  auto open = frame.find('(');
  auto plus = frame.find('+', open == std::string::npos ? 0 : open);
  // Frames without a symbol stay as they are, for instance "lib.so(+0x1234)", where the plus
  // directly follows the bracket. In the example above, open is 7 and plus is 17, so the nine
  // characters between them are demangled.
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return frame;
  std::string symbol = frame.substr(open + 1, plus - open - 1);
  return frame.substr(0, open + 1) + demangle(symbol.c_str()) + frame.substr(plus);
}

std::vector<std::string> callStack() {
  void* frames[128];
  int count = backtrace(frames, 128);
  std::vector<std::string> out;
  // One allocation holds both the pointers and their strings, so only the array is freed.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
  if (!symbols) return out;
  // Innermost first: this reporter and the runtime's terminate path, then the throw.
  for (int i = 0; i < count; ++i) out.push_back(readableFrame(symbols.get()[i]));
  return out;
}

UncaughtException describeCurrent() {
  UncaughtException e;
  std::exception_ptr current = std::current_exception();
  // No exception is active when terminate was called directly, or when a joinable std::thread was
  // destroyed.
  if (!current) {
    e.name = "std::terminate";
    e.reason = "terminate called without an active exception";
    return e;
  }
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& x) {
    // typeid gives the dynamic type, so a std::out_of_range is reported under its own name
    // although caught as std::exception.
    e.name = demangle(typeid(x).name());
    e.reason = x.what();
  } catch (...) {
    // Anything not derived from std::exception has a type but no message: throw 42 gives the name
    // "int" and an empty reason.
    const std::type_info* type = abi::__cxa_current_exception_type();
    e.name = type ? demangle(type->name()) : "unknown";
  }
  return e;
}

std::string report(const UncaughtException& e) {
  char when[64] = "";
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S +0000", &utc);
  std::string out = std::string(when) + "\nException reason:" + e.reason + "\nException name: " + e.name +
                    "\nException stack: (\n";
  for (const auto& frame : e.callStackSymbols) out += "    " + frame + "\n";
  return out + ")\n\n";
}

[[noreturn]] void onTerminate() {
  static std::atomic<bool> reporting{false};
  if (reporting.exchange(true)) std::abort();  // a fault while reporting, or a second thread
  UncaughtException e = describeCurrent();
  e.callStackSymbols = callStack();
  std::filesystem::path log = uncaughtExceptionLog();
  std::error_code ec;
  // The error code overload keeps a failure here from throwing inside the terminate handler.
  std::filesystem::create_directories(log.parent_path(), ec);
  {
    // The block closes the stream and so flushes it; abort runs no destructors, and the record
    // should be on file before the handler runs.
    std::ofstream out(log, std::ios::app);
    out << report(e);
  }
  std::cerr << "zevo: uncaught exception " << e.name << " (" << e.reason << "), reported in " << log
            << std::endl;
  if (UncaughtExceptionHandler handler = g_handler.load()) handler(e);
  std::abort();
}

}  // namespace

void setUncaughtExceptionHandler(UncaughtExceptionHandler handler) {
  g_handler.store(handler);
}

UncaughtExceptionHandler uncaughtExceptionHandler() {
  return g_handler.load();
}

// Replaces the process-wide terminate handler; the previous one is neither kept nor called.
void installUncaughtExceptionLogger() {
  std::set_terminate(onTerminate);
}

// Only builds the path; the directory is created when a report is written.
std::filesystem::path uncaughtExceptionLog() {
  return AppHome::library() / "Logs" / "exception.log";
}

}  // namespace fnd
