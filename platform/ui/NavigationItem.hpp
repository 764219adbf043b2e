#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/View.hpp"

namespace ui {

class NavigationBar;

// What a navigation bar shows for one screen: a title or a title view, and the bar buttons
// on the left and on the right (the first right item stands at the right edge). Without
// left items the bar shows a back button to the screen below, titled with that screen's
// back item or title. Changes show at once on the bar that shows the item.
class NavigationItem {
 public:
  explicit NavigationItem(const std::string& title = "") : title_(title) {}

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);
  const ViewRef& titleView() const { return titleView_; }
  void setTitleView(ViewRef view);

  std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
  const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return left_; }
  void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
  std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
  const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return right_; }
  void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
  // The back button that the screen above this one shows (its title and picture are used).
  const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
  void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
  bool hidesBackButton() const { return hidesBack_; }
  void setHidesBackButton(bool hides, bool animated = false);

 private:
  friend class NavigationBar;
  void changed();

  std::string title_;
  ViewRef titleView_;
  std::vector<std::shared_ptr<BarButtonItem>> left_, right_;
  std::shared_ptr<BarButtonItem> back_;
  std::weak_ptr<NavigationBar> bar_;
  bool hidesBack_ = false;
};

}  // namespace ui
