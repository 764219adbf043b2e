#pragma once

#include <memory>

#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/View.hpp"

// The paging strip of the main navigator: a scroll view that holds the page views side by
// side.
class SelfNavView : public ui::View {
 public:
  explicit SelfNavView(const ui::Rect& frame = {}) : ui::View(frame) {}
  void setUp() override;

  const std::shared_ptr<ui::ScrollView>& contentView() const { return contentView_; }
  ui::ImageRef im_nav;
  ui::ViewRef selevtView() const { return selevtView_.lock(); }

  // Remembers the view as the last placed; a view not in the strip yet goes in with the
  // rectangle, one already there keeps its frame.
  void addViewInCointenView(const ui::ViewRef& view, const ui::Rect& rect);

 private:
  std::shared_ptr<ui::ScrollView> contentView_;
  std::weak_ptr<ui::View> selevtView_;
};
