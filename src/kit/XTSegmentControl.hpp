#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "platform/ui/View.hpp"

class XTSegmentControl;

class XTSegmentControlDelegate {
 public:
  virtual ~XTSegmentControlDelegate() = default;
  virtual void segmentControlSelectedIndex(XTSegmentControl& control, int index) = 0;
};

// One title of the row: its text inset 12 points on either side.
class XTSegmentControlItem : public ui::View {
 public:
  XTSegmentControlItem(const ui::Rect& frame, const std::string& title);
  void setUp() override;
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

 private:
  std::string title_;
  std::shared_ptr<ui::Label> titleLabel_;
};

// A row of titles that scrolls sideways. Style 0 marks the selected title with a red underline
// that slides to it and keeps it in view; style 1 shows the selected title in red. The line can
// also follow a paging view while it is swiped.
class XTSegmentControl : public ui::View, public ui::ScrollViewDelegate {
 public:
  enum Style { Underline = 0, Highlight = 1 };
  using SelectedBlock = std::function<void(int index)>;
  static constexpr double kTitlePadding = 12;
  static constexpr double kLineHeight = 3;
  static constexpr double kAnimation = 0.3;
  static ui::Font titleFont() { return ui::Font::system(16); }
  static ui::Color lineColor() { return ui::Color::rgba(0.776471, 0.196078, 0.207843, 1.0); }

  XTSegmentControl(const ui::Rect& frame, std::vector<std::string> titles, int style = Underline);
  void setUp() override;

  int style() const { return style_; }
  int currentIndex() const { return currentIndex_; }
  std::weak_ptr<XTSegmentControlDelegate> delegate;
  SelectedBlock block;

  void selectIndex(int index);
  // `progress` is the paging view's position in pages (1.4: four tenths from page 1 to page 2).
  void moveIndexWithProgress(double progress);
  void endMoveIndex(int index) { selectIndex(index); }
  void setScrollOffset(int index);
  void resetShadowView(ui::ScrollView& scrollView);
  // A tap at a point of the title row.
  void doTap(ui::Point pointInContent);
  void transformAction(int index);

  void scrollViewDidScroll(ui::ScrollView& scrollView) override { resetShadowView(scrollView); }

  const std::shared_ptr<ui::ScrollView>& contentView() const { return contentView_; }
  const std::shared_ptr<ui::View>& leftShadowView() const { return leftShadowView_; }
  const std::shared_ptr<ui::View>& rightShadowView() const { return rightShadowView_; }
  const std::shared_ptr<ui::View>& lineView() const { return lineView_; }
  const std::vector<ui::Rect>& itemFrames() const { return itemFrames_; }
  const std::vector<std::shared_ptr<XTSegmentControlItem>>& items() const { return items_; }

 private:
  void initItemsWithTitleArray(const std::vector<std::string>& titles);
  void addRedLine();
  ui::Rect lineRect(int index) const;

  std::vector<std::string> titles_;
  int style_;
  int currentIndex_ = 0;
  std::shared_ptr<ui::ScrollView> contentView_;
  std::shared_ptr<ui::View> leftShadowView_, rightShadowView_, lineView_;
  std::vector<ui::Rect> itemFrames_;
  std::vector<std::shared_ptr<XTSegmentControlItem>> items_;
};

// The filter menu's row of one filter group: a segment control with nothing of its own.
class XTScreenSegmentControl : public XTSegmentControl {
 public:
  using XTSegmentControl::XTSegmentControl;
};
