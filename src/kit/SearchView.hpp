#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.hpp"
#include "src/kit/TagsView.hpp"

// Words shown as tappable tags; a tap reports the word to the owning screen, which answers
// TagListViewDelegate.
class SearchView : public ui::View {
 public:
  SearchView(const ui::Rect& frame, const ui::ViewControllerRef& viewController)
      : ui::View(frame), viewController(viewController) {}
  void setUp() override;

  void setTags(const std::vector<std::string>& tags);
  const std::shared_ptr<TagsView>& dtag() const { return dtag_; }
  std::weak_ptr<ui::ViewController> viewController;

 private:
  std::shared_ptr<TagsView> dtag_;
};
