/*
 * Holds the handlers in one process-wide table that registrations fill and lookups read, under a
 * single mutex. Service functions are keyed by group, `ac` and `f`, open paths by the path alone,
 * and the two maps are never searched for each other. Lookups return a copy of the handler, so it
 * runs without the lock held and may itself use the registry.
 */
#include "tools/standin/HandlerRegistry.hpp"

#include <cstdio>
#include <cstdlib>

#include <map>
#include <mutex>
#include <tuple>

namespace standin {
namespace {

using Key = std::tuple<std::string, std::string, std::string>;

struct Table {
  std::mutex mutex;
  std::map<Key, Handler> handlers;
  std::map<std::string, Handler> openPaths;
};

// Built on first use: handler files register during static initialisation, in any order.
Table& table() {
  // A function-local static is initialised once, even when several threads arrive together.
  static Table t;
  return t;
}

}  // namespace

void HandlerRegistry::add(const std::string& group, const std::string& ac, const std::string& f,
                          Handler handler) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  // Two files answering one function would leave one of them silently unused.
  if (!t.handlers.emplace(Key{group, ac, f}, std::move(handler)).second) {
    std::fprintf(stderr, "standin: %s ac=%s f=%s has two handlers\n", group.c_str(), ac.c_str(), f.c_str());
    std::abort();
  }
}

Handler HandlerRegistry::find(const std::string& group, const std::string& ac, const std::string& f) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  if (auto it = t.handlers.find(Key{group, ac, f}); it != t.handlers.end()) return it->second;
  // Tried only after the exact key, so a function's own handler wins over the "*" one whatever the
  // order of registration.
  if (auto it = t.handlers.find(Key{group, ac, "*"}); it != t.handlers.end()) return it->second;
  return {};
}

bool HandlerRegistry::isServiceGroup(const std::string& group) {
  // These two count as service groups even with no handler registered; other groups count once
  // they have one.
  if (group == "/Internet" || group == "/Live") return true;
  Table& t = table();
  std::lock_guard lock(t.mutex);
  for (const auto& [key, handler] : t.handlers) {
    if (std::get<0>(key) == group) return true;
  }
  return false;
}

void HandlerRegistry::addOpenPath(const std::string& path, Handler handler) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  // emplace leaves an existing entry alone and reports false, which is how a duplicate is noticed.
  if (!t.openPaths.emplace(path, std::move(handler)).second) {
    std::fprintf(stderr, "standin: %s has two handlers\n", path.c_str());
    std::abort();
  }
}

Handler HandlerRegistry::findOpenPath(const std::string& path) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.openPaths.find(path);
  return it == t.openPaths.end() ? Handler{} : it->second;
}

}  // namespace standin
