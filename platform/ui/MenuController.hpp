#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// The one editing menu of the process: a small dark bar of items shown above (or, without room,
// below) a target rectangle of a view, in that view's window. Showing and hiding post the
// will- and did- notifications below, each on the turn it happens. A tap on an item hides the
// menu and then runs the item's action.
class MenuController {
 public:
  static constexpr const char* WillShowMenuNotification = "ui.menu.willShow";
  static constexpr const char* DidShowMenuNotification = "ui.menu.didShow";
  static constexpr const char* WillHideMenuNotification = "ui.menu.willHide";
  static constexpr const char* DidHideMenuNotification = "ui.menu.didHide";
  static constexpr const char* kCopyTitle = "复制";
  static constexpr double kBarHeight = 36;

  struct Item {
    std::string title;
    std::function<void()> action;
  };

  static MenuController& sharedMenuController();

  const std::vector<Item>& menuItems() const { return items_; }
  void setMenuItems(std::vector<Item> items);
  // The rectangle, in `view`'s coordinates, that the menu points at; the view is not owned.
  void setTargetRect(const Rect& rect, const ViewRef& view);
  const Rect& targetRect() const { return target_; }

  bool isMenuVisible() const { return static_cast<bool>(bar_); }
  // Nothing without items or without a target view in a window.
  void setMenuVisible(bool visible, bool animated);
  // The bar on screen (its item buttons are its subviews), null while hidden.
  const ViewRef& menuView() const { return bar_; }

  // Tests: hidden, no items, no target, without notifications.
  void reset();

 private:
  void show();
  void hide();

  std::vector<Item> items_;
  Rect target_;
  std::weak_ptr<View> targetView_;
  ViewRef bar_;
};

}  // namespace ui
