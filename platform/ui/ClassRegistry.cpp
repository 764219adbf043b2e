/*
 * Holds one shared set of maps from a text key to a factory, and makes an object by finding the
 * key and calling the factory stored there. The register functions write to the maps and the make
 * functions read them, so a name makes something only once its registration has run. Every lookup
 * goes through one helper, which gives null for what it cannot find.
 */
#include "platform/ui/ClassRegistry.hpp"

#include <map>

namespace ui {
namespace {

struct Registry {
  std::map<std::string, ClassRegistry::ControllerFactory> controllers;
  std::map<std::string, ClassRegistry::ControllerFactory> storyboards;  // "storyboard\n identifier"
  std::map<std::string, ClassRegistry::ViewFactory> views;
  std::map<std::string, ClassRegistry::CellFactory> cells;
};

// Built on the first call, so a registration that runs before main still finds constructed maps.
Registry& registry() {
  static Registry r;
  return r;
}

// The newline keeps the two parts apart: "a" with "bc" and "ab" with "c" get different keys, where
// plain joining would give "abc" for both.
std::string storyboardKey(const std::string& storyboard, const std::string& identifier) {
  return storyboard + '\n' + identifier;
}

template <typename Map, typename... Args>
auto call(const Map& map, const std::string& key, Args&&... args) -> decltype(map.begin()->second(args...)) {
  auto it = map.find(key);
  // An empty factory counts as an unknown name; calling it would throw std::bad_function_call.
  if (it == map.end() || !it->second) return nullptr;
  return it->second(std::forward<Args>(args)...);
}

}  // namespace

void ClassRegistry::registerController(const std::string& name, ControllerFactory factory) {
  registry().controllers[name] = std::move(factory);
}

void ClassRegistry::registerStoryboardController(const std::string& storyboard, const std::string& identifier,
                                                 ControllerFactory factory) {
  registry().storyboards[storyboardKey(storyboard, identifier)] = std::move(factory);
}

void ClassRegistry::registerView(const std::string& name, ViewFactory factory) {
  registry().views[name] = std::move(factory);
}

void ClassRegistry::registerCell(const std::string& name, CellFactory factory) {
  registry().cells[name] = std::move(factory);
}

ViewControllerRef ClassRegistry::makeController(const std::string& name) {
  return call(registry().controllers, name);
}

ViewControllerRef ClassRegistry::makeStoryboardController(const std::string& storyboard,
                                                          const std::string& identifier) {
  return call(registry().storyboards, storyboardKey(storyboard, identifier));
}

ViewRef ClassRegistry::makeView(const std::string& name) {
  // A name registered both as a view and as a cell makes the view.
  if (registry().views.count(name)) return call(registry().views, name);
  return makeCell(name);
}

std::shared_ptr<TableViewCell> ClassRegistry::makeCell(const std::string& name, TableViewCellStyle style,
                                                       const std::string& reuseIdentifier) {
  return call(registry().cells, name, style, reuseIdentifier);
}

bool ClassRegistry::contains(const std::string& name) {
  const auto& r = registry();
  return r.controllers.count(name) || r.views.count(name) || r.cells.count(name);
}

}  // namespace ui
