#pragma once

#include <memory>

#include "platform/foundation/Json.hpp"
#include "platform/ui/ScrollView.hpp"
#include "src/kit/TWView.hpp"

// A strip of titled buttons on black, from a dictionary whose "data" lists elements with a
// "title": three buttons a row (60 x 40 points, 8.5 apart) in a 220 x 200 scroll view. Button
// n (from 1) carries the tag n; a second setData reuses the buttons by tag. The buttons have
// no action. Made with ui::make<selectView>(frame).
class selectView : public TWView {
 public:
  static constexpr double kButtonWidth = 60, kButtonHeight = 40, kGap = 8.5, kMargin = 10, kWrapX = 210;

  using TWView::TWView;
  void setUp() override;
  // A Json dictionary; anything else counts as one without data.
  void setData(const std::any& data) override;

  fnd::Json tabBarInfo;
  // The element being laid out; null afterwards.
  fnd::Json tabBarItem;
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }

 private:
  std::shared_ptr<ui::ScrollView> scrollView_;
};
