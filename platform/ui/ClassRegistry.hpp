#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/ui/TableViewCell.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"

namespace ui {

// Screens, views and cells made from their names, where a screen or a list names a class as
// text, a storyboard's screen by its identifier, or a layout file: each class registers
// itself under the name (its class name, its layout file's name), and the name makes a new
// one. An unknown name makes nothing (null). Registering a name again replaces it.
//
// Classes of a static library register from a function the program calls at start-up, not
// from static objects (the linker drops object files nobody refers to).
class ClassRegistry {
 public:
  using ControllerFactory = std::function<ViewControllerRef()>;
  using ViewFactory = std::function<ViewRef()>;
  using CellFactory =
      std::function<std::shared_ptr<TableViewCell>(TableViewCellStyle, const std::string& reuseId)>;

  static void registerController(const std::string& name, ControllerFactory factory);
  static void registerStoryboardController(const std::string& storyboard, const std::string& identifier,
                                           ControllerFactory factory);
  static void registerView(const std::string& name, ViewFactory factory);
  static void registerCell(const std::string& name, CellFactory factory);

  // By kind: a controller, a table cell (made with a style and a reuse identifier), or a view.
  template <typename T>
  static void add(const std::string& name) {
    if constexpr (std::is_base_of_v<ViewController, T>)
      registerController(name, [] { return make<T>(); });
    else if constexpr (std::is_base_of_v<TableViewCell, T>)
      registerCell(name, [](TableViewCellStyle style, const std::string& id) { return make<T>(style, id); });
    else
      registerView(name, [] { return make<T>(); });
  }
  template <typename T>
  static void addToStoryboard(const std::string& storyboard, const std::string& identifier) {
    registerStoryboardController(storyboard, identifier, [] { return make<T>(); });
  }

  static ViewControllerRef makeController(const std::string& name);
  static ViewControllerRef makeStoryboardController(const std::string& storyboard,
                                                    const std::string& identifier);
  // A view, or a cell (in the default style, without reuse identifier) by that name.
  static ViewRef makeView(const std::string& name);
  static std::shared_ptr<TableViewCell> makeCell(const std::string& name,
                                                 TableViewCellStyle style = TableViewCellStyle::Default,
                                                 const std::string& reuseIdentifier = "");
  static bool contains(const std::string& name);
};

}  // namespace ui
