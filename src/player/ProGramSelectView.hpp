#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/View.hpp"

class DetailSelectionView;

// A small scrolling grid of buttons, one per item, laid out left to right in rows. It marks
// the current item and reports the 0-based index of a tapped one; it knows only texts.
class ProGramSelectView : public ui::View {
 public:
  // The button of the item numbered n (from 1) carries this tag plus n.
  static constexpr int kTagBase = 1000;

  explicit ProGramSelectView(const ui::Rect& frame = {}) : ui::View(frame) {}
  void setUp() override;
  void setFrame(const ui::Rect& frame) override;
  void layoutSubviews() override {}

  double blockWidth = 50;
  // The buttons' height, also part of the step from one row to the next.
  double blockHeight = 40;
  // Taken from the horizontal step between buttons.
  double blockHeights = 0;
  // Added to the horizontal step between buttons.
  double space = 0;
  // The background picture of a button that is not the current one.
  std::string btnImageName;
  // The items as their buttons show them.
  std::vector<std::string> programArr;
  std::function<void(long)> selectIndex;
  std::weak_ptr<DetailSelectionView> DetailView;

  // The current item, numbered from 1.
  long selectedIndex() const { return selectedIndex_; }
  // Stores it and marks the buttons anew.
  void setSelectedIndex(long index);

  // (Re)builds the buttons from programArr.
  void display();
  // A button was tapped.
  void select(ui::Button& button);
  // Marks the buttons anew: every one plain, the current one lit.
  void redraw();
  // Fits the view's height to its content; answers the view's new bottom.
  double fixHeight();

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  std::shared_ptr<ui::Button> buttonAt(long number) const;

 private:
  void resetButtons();

  std::shared_ptr<ui::ScrollView> scrollView_;
  long selectedIndex_ = 1;
};
