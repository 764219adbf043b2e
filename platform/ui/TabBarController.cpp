/*
 * Keeps the list of screens, the selected index and the bar in step. A tap travels from the bar's
 * onSelect to setSelectedIndex, which swaps the views through show and then hands the new index
 * back to the bar in refreshTabBar. The bar and the view are made on demand and in either order,
 * so the methods that touch them return early while they do not exist. Both the bar's layout and
 * the content's go through layoutContent, which the container view also calls whenever it is laid
 * out.
 */
#include "platform/ui/TabBarController.hpp"

#include <algorithm>

#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Screen.hpp"

namespace ui {
namespace {

// The tab bar controller's view: lays out the bar and the selected screen.
class TabBarView : public View {
 public:
  explicit TabBarView(const Rect& frame) : View(frame) {}
  std::weak_ptr<TabBarController> owner;
  void layoutSubviews() override {
    if (auto tabs = owner.lock()) tabs->layoutContent();
  }
};

}  // namespace

const std::shared_ptr<TabBar>& TabBarController::tabBar() {
  if (!bar_) {
    Rect s = Screen::bounds();
    bar_ = make<TabBar>(Rect{0, s.height() - TabBar::kHeight, s.width(), TabBar::kHeight});
    // The bar belongs to this controller, so a strong pointer in its callback would keep both
    // alive for good.
    std::weak_ptr<ViewController> weak = weak_from_this();
    bar_->onSelect = [weak](int index) {
      auto self = std::static_pointer_cast<TabBarController>(weak.lock());
      if (!self) return;
      if (index != self->selected_) {
        self->setSelectedIndex(index);
      } else if (auto nav = std::dynamic_pointer_cast<NavigationController>(self->selectedViewController())) {
        nav->popToRootViewController(true);
      }
    };
    // bar_ is already set here, so this fills the new bar with the tabs and selection that were
    // given before it existed.
    refreshTabBar();
  }
  return bar_;
}

void TabBarController::loadView() {
  auto v = std::make_shared<TabBarView>(Screen::bounds());
  v->owner = std::static_pointer_cast<TabBarController>(shared_from_this());
  v->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  setView(v);
  v->addSubview(tabBar());
  // Index 0 puts the screen behind the bar, which a translucent bar needs as the screen then
  // reaches under it.
  if (auto shown = selectedViewController()) v->insertSubview(shown->view(), 0);
  layoutContent();
}

ViewControllerRef TabBarController::selectedViewController() const {
  return selected_ < 0 ? nullptr : tabs_[static_cast<std::size_t>(selected_)];
}

std::vector<ViewControllerRef> TabBarController::childrenForAppearance() const {
  auto shown = selectedViewController();
  // A screen without a loaded view is left out, so asking for the children does not load it.
  if (!shown || !shown->isViewLoaded()) return {};
  return {shown};
}

void TabBarController::setViewControllers(std::vector<ViewControllerRef> controllers, bool) {
  auto before = selectedViewController();
  std::vector<ViewControllerRef> list;
  // Null entries and repeats are dropped, so an index counts the screens kept: A, null, A, B
  // becomes A, B.
  for (auto& c : controllers)
    if (c && std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
  for (const auto& c : tabs_)
    if (std::find(list.begin(), list.end(), c) == list.end()) {
      c->willMoveToParentViewController(nullptr);
      // The screen on display stays a child until show has run its disappearance calls; it is
      // removed after that.
      if (c != before) c->removeFromParentViewController();
    }
  for (const auto& c : list)
    if (c->parentViewController().get() != this) addChildViewController(c);
  tabs_ = std::move(list);
  auto it = std::find(tabs_.begin(), tabs_.end(), before);
  // The selection follows the screen and not the number: with B selected in A, B, C, a new list B,
  // C gives index 0.
  selected_ = it != tabs_.end() ? static_cast<int>(it - tabs_.begin()) : (tabs_.empty() ? -1 : 0);
  auto after = selectedViewController();
  if (before != after) show(before, after);
  if (before && std::find(tabs_.begin(), tabs_.end(), before) == tabs_.end())
    before->removeFromParentViewController();
  for (const auto& c : tabs_) c->didMoveToParentViewController(this);
  refreshTabBar();
}

void TabBarController::setSelectedIndex(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == selected_) return;
  auto before = selectedViewController();
  selected_ = index;
  show(before, selectedViewController());
  refreshTabBar();
}

void TabBarController::setSelectedViewController(const ViewControllerRef& controller) {
  auto it = std::find(tabs_.begin(), tabs_.end(), controller);
  if (it != tabs_.end()) setSelectedIndex(static_cast<int>(it - tabs_.begin()));
}

void TabBarController::show(const ViewControllerRef& from, const ViewControllerRef& to) {
  if (!isViewLoaded()) return;
  bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
  // Loads the view before the appearance calls begin, so the screen has it when they arrive.
  if (to) to->view();
  if (onScreen) {
    if (from) from->beginAppearanceTransition(false, false);
    if (to) to->beginAppearanceTransition(true, false);
  }
  // The superview check leaves the view alone if it has been moved into another parent.
  if (from && from->isViewLoaded() && from->view()->superview() == view())
    from->view()->removeFromSuperview();
  if (to) view()->insertSubview(to->view(), 0);
  layoutContent();
  if (onScreen && appearance() == Appearance::Appeared) {
    if (from) from->endAppearanceTransition();
    if (to) to->endAppearanceTransition();
  }
}

bool TabBarController::barHidden() const {
  auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
  if (!nav) return false;
  const auto& stack = nav->viewControllers();
  // The root is skipped because it was not pushed. A screen deeper in the stack keeps the bar
  // hidden even when the top one does not ask for it.
  return std::any_of(stack.begin() + (stack.empty() ? 0 : 1), stack.end(),
                     [](const ViewControllerRef& c) { return c->hidesBottomBarWhenPushed; });
}

void TabBarController::refreshTabBar() {
  if (!bar_) return;
  std::vector<std::shared_ptr<TabBarItem>> items;
  for (const auto& c : tabs_) items.push_back(c->tabBarItem());
  // Compares the item pointers, so the buttons are rebuilt only when the tabs themselves change;
  // edits inside an item reach the bar through its onChange.
  if (items != bar_->items()) bar_->setItems(items);
  bar_->setSelectedIndex(selected_);
  layoutContent();
}

void TabBarController::layoutContent() {
  if (!isViewLoaded() || !bar_) return;
  Rect b = view()->bounds();
  bool hidden = barHidden();
  bar_->setHidden(hidden);
  bar_->setFrame({0, b.height() - TabBar::kHeight, b.width(), TabBar::kHeight});
  // In a view 568 high an opaque bar leaves the screen 519, while a translucent or hidden one
  // leaves it the full 568.
  double bottom = (hidden || bar_->isTranslucent()) ? b.height() : b.height() - TabBar::kHeight;
  auto shown = selectedViewController();
  if (shown && shown->isViewLoaded() && shown->view()->superview() == view())
    shown->view()->setFrame({0, 0, b.width(), bottom});
}

}  // namespace ui
