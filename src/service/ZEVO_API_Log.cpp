/*
 * Formats tagged lines and writes them to standard error, one at a time under a mutex. Debug lines
 * are dropped before formatting while the switch is off, and error lines go to the file before the
 * console. The switch is atomic, so reading it needs no lock.
 */
#include "src/service/ZEVO_API_Log.hpp"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>

#include "platform/foundation/AppHome.hpp"

namespace {
std::atomic<bool> g_debug{false};
std::mutex g_consoleMutex;

// For example, level "info", tag "loading" and message "x" give "info: tag:loading *** message:x".
std::string form(const char* level, const std::string& tag, const std::string& message) {
  return std::string(level) + ": tag:" + tag + " *** message:" + message;
}
}  // namespace

void ZEVO_API_Log::console(const std::string& text) {
  std::lock_guard lock(g_consoleMutex);
  std::cerr << text << '\n';
}

void ZEVO_API_Log::debug(const std::string& tag, const std::string& message) {
  if (g_debug) console(form("debug", tag, message));
}

void ZEVO_API_Log::info(const std::string& tag, const std::string& message) {
  console(form("info", tag, message));
}

void ZEVO_API_Log::error(const std::string& tag, const std::string& message) {
  std::string line = form("error", tag, message);
  writeTOlog(line);
  console(line);
}

void ZEVO_API_Log::writeTOlog(const std::string& text) {
  std::filesystem::path file = fnd::AppHome::documents() / "zevo_log.error";
  // The error code keeps the check from throwing; a path that cannot be examined counts as no
  // file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  // Opening for append never creates here: the file was just seen to exist.
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << text;
}

void ZEVO_API_Log::showDebugInfo(bool flag) {
  g_debug = flag;
}

bool ZEVO_API_Log::isDebugInfoShown() {
  return g_debug;
}
