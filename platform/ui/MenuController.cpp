/*
 * Builds a bar of buttons from the stored items when the menu is shown and discards it when
 * hidden. The bar pointer doubles as the visibility flag, so setMenuVisible compares against it
 * before calling show or hide. Items and target are read at the moment of showing, so they have to
 * be set beforehand.
 */
#include "platform/ui/MenuController.hpp"

#include <algorithm>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "platform/ui/Window.hpp"

namespace ui {
namespace {

constexpr double kItemPadding = 14;
constexpr double kGap = 4;

void post(const char* name) {
  fnd::NotificationCenter::defaultCenter().post(name, {});
}

}  // namespace

MenuController& MenuController::sharedMenuController() {
  static MenuController menu;
  return menu;
}

void MenuController::setMenuItems(std::vector<Item> items) {
  items_ = std::move(items);
}

void MenuController::setTargetRect(const Rect& rect, const ViewRef& view) {
  target_ = rect;
  targetView_ = view;
}

void MenuController::setMenuVisible(bool visible, bool) {
  if (visible == isMenuVisible()) return;
  if (visible)
    show();
  else
    hide();
}

void MenuController::show() {
  auto view = targetView_.lock();
  auto window = view ? view->window() : nullptr;
  // Leaving before the first notification means observers never hear of a menu that will not
  // appear.
  if (!window || items_.empty()) return;
  post(WillShowMenuNotification);
  const Font font = Font::system(14);
  auto bar = make<View>();
  bar->setBackgroundColor(Color::fromWhite(0.1, 0.92));
  bar->layer().cornerRadius = 6;
  double x = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const double w = measureText(items_[i].title, font).width + 2 * kItemPadding;
    auto button = make<Button>(Rect{}, ButtonType::Custom);
    button->setFrame({x, 0, w, kBarHeight});
    button->setTitle(items_[i].title);
    button->setTitleColor(Color::white());
    button->titleLabel()->setFont(font);
    button->addTarget(ControlEvent::TouchUpInside, [this, i](Control&) {
      // The action is copied before hiding, because hiding posts notifications whose observers may
      // replace items_. The index is checked for the same reason: the list may have shrunk since
      // the bar was built.
      auto action = i < items_.size() ? items_[i].action : nullptr;
      setMenuVisible(false, true);
      if (action) action();
    });
    bar->addSubview(button);
    x += w;
  }
  // Above the target when there is room, else below it; kept inside the window.
  const Rect inWindow = view->convertRect(target_, window.get());
  const Rect bounds = window->bounds();
  double y = inWindow.minY() - kGap - kBarHeight;
  // A target spanning y 20 to 40 in a window that starts at 0 would put the bar at 20 - 4 - 36 =
  // -20, so it goes below, at 44.
  if (y < bounds.minY()) y = inWindow.maxY() + kGap;
  // The inner max keeps the upper limit from dropping under the lower one in a very small window,
  // which std::clamp does not permit.
  y = std::clamp(y, bounds.minY(), std::max(bounds.minY(), bounds.maxY() - kBarHeight));
  const double left = std::clamp(inWindow.midX() - x / 2, bounds.minX(), std::max(bounds.minX(), bounds.maxX() - x));
  bar->setFrame({left, y, x, kBarHeight});
  window->addSubview(bar);
  // Set before the did-show notification, so its observers already find the menu visible.
  bar_ = bar;
  post(DidShowMenuNotification);
}

void MenuController::hide() {
  post(WillHideMenuNotification);
  // Emptying bar_ first makes the menu count as hidden while the bar is being taken out of the
  // window.
  auto bar = std::move(bar_);
  bar_.reset();
  if (bar) bar->removeFromSuperview();
  post(DidHideMenuNotification);
}

void MenuController::reset() {
  if (bar_) bar_->removeFromSuperview();
  bar_.reset();
  items_.clear();
  target_ = {};
  targetView_.reset();
}

}  // namespace ui
