/*
 * Puts two kinds of tab row into a test window and checks where their parts land and whom they
 * tell about a choice. The first row lays its titles end to end in a scrolling strip, with a line
 * that can follow a paging view between titles; the second splits its width evenly and selects a
 * tab by itself at layout. Expected positions are computed from measured text or from the
 * control's own item frames, so they follow the font. Selections start animations, so the tests
 * run those to their end before they read where the line has come to rest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TextMeasure.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/kit/XTSegmentControl.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

// Nine titles, so valid indices run from 0 to 8. Together they must be wider than the 320 point
// row, or nothing would scroll; the scrolling test asserts that before it relies on it.
const std::vector<std::string> kLong = {"推荐",   "电视剧", "电影", "综艺",    "动漫",
                                        "纪录片", "少儿",   "体育", "新闻资讯"};
const std::vector<std::string> kShort = {"全部", "动作", "喜剧"};

class SegmentControlTest : public kt::KitTest {
 protected:
  std::shared_ptr<XTSegmentControl> row(const std::vector<std::string>& titles, int style = 0) {
    auto control = ui::make<XTSegmentControl>(ui::Rect{0, 64, 320, 40}, titles, style);
    window()->addSubview(control);
    return control;
  }
  // The 24 is 12 points of padding on either side of the text. Measuring with the control's own
  // title font keeps the expected widths right if that font changes.
  static double titleWidth(const std::string& title) {
    return ui::measureText(title, XTSegmentControl::titleFont()).width + 24;
  }
};

struct Recorder : XTSegmentControlDelegate {
  std::vector<int> picked;
  void segmentControlSelectedIndex(XTSegmentControl&, int index) override { picked.push_back(index); }
};

TEST_F(SegmentControlTest, TitlesSitSideBySideAndTheLineStartsUnderTheFirst) {
  auto control = row(kShort);
  ASSERT_EQ(control->itemFrames().size(), 3u);
  double x = 0;
  for (std::size_t i = 0; i < kShort.size(); ++i) {
    // Items touch without gaps: x is the sum of the widths before this one, and after the loop it
    // is the content width as well.
    EXPECT_EQ(control->itemFrames()[i], (ui::Rect{x, 0, titleWidth(kShort[i]), 40})) << i;
    EXPECT_EQ(control->items()[i]->titleLabel()->frame(), (ui::Rect{12, 0, titleWidth(kShort[i]) - 24, 40}));
    x += titleWidth(kShort[i]);
  }
  EXPECT_EQ(control->contentView()->contentSize(), (ui::Size{x, 40}));
  ASSERT_TRUE(control->lineView());
  // The line is as wide as the text without its padding and sits on the bottom edge: 37 + 3 = 40,
  // the row's height.
  EXPECT_EQ(control->lineView()->frame(), (ui::Rect{12, 37, titleWidth(kShort[0]) - 24, 3}));
  // Narrow titles neither scroll nor show a shadow.
  EXPECT_TRUE(control->leftShadowView()->isHidden());
  EXPECT_TRUE(control->rightShadowView()->isHidden());
  // The last title lies farthest right, so it is the one most likely to cause a scroll; the
  // content is narrower than the row, so the offset has to stay 0.
  control->selectIndex(2);
  EXPECT_EQ(control->contentView()->contentOffset().x, 0);
}

TEST_F(SegmentControlTest, SelectionKeepsTheTitleInViewUpToTheEnds) {
  auto control = row(kLong);
  const double content = control->contentView()->contentSize().width;
  ASSERT_GT(content, 320);
  EXPECT_FALSE(control->rightShadowView()->isHidden());
  EXPECT_TRUE(control->leftShadowView()->isHidden());

  // The offset centres the chosen title, title middle minus 160 (half of 320), but is held between
  // 0 and content - 320. Index 4 shows the centring, 8 and 0 the two limits. The rows run in this
  // order on one control, so each selection starts from the offset the previous one left.
  struct Case {
    int index;
    double offset;
  } cases[] = {
      {8, content - 320},  // the end touches the right edge
      {4, control->itemFrames()[4].midX() - 160},
      {0, 0},
  };
  for (const auto& c : cases) {
    control->selectIndex(c.index);
    finishAnimations(XTSegmentControl::kAnimation);
    EXPECT_DOUBLE_EQ(control->contentView()->contentOffset().x, c.offset) << c.index;
    const ui::Rect& f = control->itemFrames()[static_cast<std::size_t>(c.index)];
    EXPECT_EQ(control->lineView()->frame(), (ui::Rect{f.x() + 12, 37, f.width() - 24, 3}));
  }

  // An index beside the titles leaves the row where it is.
  control->contentView()->setContentOffset({100, 0});
  // With nine titles, 9 is the first index past the end. The offset of 100 set beforehand is
  // neither end of the scroll range, so a request that was clamped to an end instead of ignored
  // would show up.
  for (int outside : {-1, 9, 1 << 20}) {
    control->setScrollOffset(outside);
    finishAnimations(XTSegmentControl::kAnimation);
    EXPECT_EQ(control->contentView()->contentOffset().x, 100) << outside;
  }

  // Scrolling by hand, without a selection, must update the shadows too. A shadow shows on the
  // side where titles are cut off: at the far right only the left one is visible.
  control->contentView()->setContentOffset({content - 320, 0});
  EXPECT_FALSE(control->leftShadowView()->isHidden());
  EXPECT_TRUE(control->rightShadowView()->isHidden());
  control->contentView()->setContentOffset({0, 0});
  EXPECT_TRUE(control->leftShadowView()->isHidden());
}

TEST_F(SegmentControlTest, LineFollowsAPagingViewWithoutClamping) {
  auto control = row(kLong);
  // Where the line rests under title i: the item's frame less 12 points on either side, 3 points
  // high at the bottom.
  auto lineOf = [&](int i) {
    const ui::Rect& f = control->itemFrames()[static_cast<std::size_t>(i)];
    return ui::Rect{f.x() + 12, 37, f.width() - 24, 3};
  };
  const ui::Rect r0 = lineOf(0), r1 = lineOf(1);

  // At 0.4 the line's width and centre are both blended linearly between titles 0 and 1. For line
  // widths of 30 and 45 that would give 30 + 0.4 * 15 = 36. The current index stays at 0 because
  // title 1 has not been reached.
  control->moveIndexWithProgress(0.4);
  EXPECT_DOUBLE_EQ(control->lineView()->frame().width(), r0.width() + 0.4 * (r1.width() - r0.width()));
  EXPECT_DOUBLE_EQ(control->lineView()->center().x, r0.midX() + 0.4 * (r1.midX() - r0.midX()));
  EXPECT_EQ(control->currentIndex(), 0);

  // Past the next title: drawn 1.5 of the way, then the index moves on.
  control->moveIndexWithProgress(1.5);
  // The fraction is measured from the index that was current before the call, here 0, and is not
  // cut off at 1. The index changes after the drawing, so the next call measures from title 1.
  EXPECT_DOUBLE_EQ(control->lineView()->center().x, r0.midX() + 1.5 * (r1.midX() - r0.midX()));
  EXPECT_DOUBLE_EQ(control->lineView()->center().y, r0.midY());
  EXPECT_EQ(control->currentIndex(), 1);

  // Backwards from 1 towards 0.
  control->moveIndexWithProgress(0.75);
  // Progress 0.75 seen from index 1 is a quarter of the way back to title 0, hence the 0.25.
  EXPECT_DOUBLE_EQ(control->lineView()->center().x, r1.midX() + 0.25 * (r0.midX() - r1.midX()));
  EXPECT_EQ(control->currentIndex(), 1);
  // Ending the move takes the line from its place between titles back to the exact rest position
  // under title 1.
  control->endMoveIndex(1);
  finishAnimations(XTSegmentControl::kAnimation);
  EXPECT_EQ(control->lineView()->frame(), r1);

  // Before the first and past the last title the line stays.
  control->endMoveIndex(0);
  // Index 0 is current and the line at rest here, so -0.5 would need a title before the first;
  // with nothing to blend towards, the line must not move.
  finishAnimations(XTSegmentControl::kAnimation);
  control->moveIndexWithProgress(-0.5);
  EXPECT_EQ(control->lineView()->frame(), r0);
  control->endMoveIndex(8);
  finishAnimations(XTSegmentControl::kAnimation);
  control->moveIndexWithProgress(8.5);
  EXPECT_EQ(control->lineView()->frame(), lineOf(8));
  EXPECT_EQ(control->currentIndex(), 8);
}

TEST_F(SegmentControlTest, TapsReportToTheDelegateElseTheBlock) {
  auto control = row(kShort);
  auto recorder = std::make_shared<Recorder>();
  std::vector<int> blocked;
  // Block and delegate are both set on purpose: while the delegate is there the block must stay
  // silent, which the later check for exactly {2} confirms.
  control->block = [&](int i) { blocked.push_back(i); };
  control->delegate = recorder;

  control->doTap({control->itemFrames()[1].midX(), 20});
  // The point is inside the 320 wide row but 30 points past the last title, so it belongs to no
  // item and must neither report nor change the selection.
  control->doTap({control->itemFrames()[2].maxX() + 30, 20});  // after the titles: nothing
  EXPECT_EQ(recorder->picked, std::vector<int>{1});
  EXPECT_EQ(control->currentIndex(), 1);
  // Without a delegate the same tap path falls back to the block.
  control->delegate.reset();
  control->doTap({control->itemFrames()[2].midX(), 20});
  EXPECT_EQ(blocked, std::vector<int>{2});

  // A real tap on the row goes the same way.
  ASSERT_TRUE(zt::tap(control->items()[0]));
  settle();
  EXPECT_EQ(blocked, (std::vector<int>{2, 0}));
  EXPECT_EQ(control->currentIndex(), 0);
}

TEST_F(SegmentControlTest, HighlightStyleMarksTitlesAndDrawsNoLine) {
  auto highlight = row(kShort, XTSegmentControl::Highlight);
  auto underline = row(kShort, XTSegmentControl::Underline);
  EXPECT_FALSE(highlight->lineView());
  EXPECT_TRUE(highlight->items()[0]->titleLabel()->isHighlighted());
  EXPECT_EQ(highlight->items()[0]->titleLabel()->highlightedTextColor(), ui::Color::red());
  EXPECT_EQ(highlight->items()[0]->titleLabel()->font(), ui::Font::system(15));
  // Both rows get the same selection, so the differences checked below come from the style alone.
  // Moving from 0 to 2 also shows that the old title loses its mark.
  for (auto* control : {highlight.get(), underline.get()}) control->selectIndex(2);
  EXPECT_FALSE(highlight->items()[0]->titleLabel()->isHighlighted());
  EXPECT_TRUE(highlight->items()[2]->titleLabel()->isHighlighted());
  EXPECT_FALSE(highlight->lineView());
  for (const auto& item : underline->items()) {
    EXPECT_FALSE(item->titleLabel()->isHighlighted());
    EXPECT_FALSE(item->titleLabel()->highlightedTextColor());
  }
}

TEST_F(SegmentControlTest, TabsSelectTheFirstAtLayoutAndReportOnlyChanges) {
  std::vector<int> reported;
  auto tabs = ui::make<BPTabSegmentControl>(ui::Rect{0, 64, 320, BPTabSegmentControl::defaultHeight()},
                                            std::vector<std::string>{"产品介绍", "使用指导"},
                                            [&](int i) { reported.push_back(i); });
  window()->addSubview(tabs);
  // -1 means nothing is selected yet; the first tab is chosen during layout, not on construction.
  EXPECT_EQ(tabs->currentSelectedIndex(), -1);
  int changes = 0;
  // Added before the layout so that the automatic first selection is counted too. The two changes
  // expected further down are that one and the tap on tab 1; the repeated tap and index 5 add
  // none.
  tabs->addTarget(ui::ControlEvent::ValueChanged, [&](ui::Control&) { ++changes; });
  tabs->layoutIfNeeded();
  EXPECT_EQ(tabs->currentSelectedIndex(), 0);
  EXPECT_EQ(reported, std::vector<int>{0});
  ASSERT_EQ(tabs->sepLines().size(), 1u);
  // Two tabs share 320 points, so the separator stands at 160. It is 28 high and centred in the 44
  // point row: (44 - 28) / 2 = 8.
  EXPECT_EQ(tabs->sepLines()[0]->frame(), (ui::Rect{160, 8, 1, 28}));
  EXPECT_EQ(tabs->items()[1]->frame(), (ui::Rect{160, 0, 160, 44}));
  ASSERT_TRUE(tabs->flagView());
  EXPECT_EQ(tabs->flagView()->frame(), tabs->items()[0]->frame());
  EXPECT_TRUE(tabs->flagView()->image());

  ASSERT_TRUE(zt::tap(tabs->items()[0]));  // the selected tab again: nothing
  // Index 5 is outside the two tabs and must be ignored rather than clamped to the last one.
  tabs->selectAtIndex(5);
  EXPECT_EQ(reported, std::vector<int>{0});
  ASSERT_TRUE(zt::tap(tabs->items()[1]));
  EXPECT_EQ(reported, (std::vector<int>{0, 1}));
  EXPECT_TRUE(tabs->items()[1]->isSelected());
  EXPECT_FALSE(tabs->items()[0]->isSelected());
  EXPECT_EQ(tabs->flagView()->frame(), tabs->items()[1]->frame());
  EXPECT_EQ(changes, 2);

  // Setting equal titles keeps the selection at 1 and reports nothing, even after another layout.
  tabs->setTitles({"产品介绍", "使用指导"});
  tabs->layoutIfNeeded();
  EXPECT_EQ(tabs->currentSelectedIndex(), 1);
  // Different titles drop the selection at once. The next layout picks tab 0 again and reports it,
  // which is the third entry in the list.
  tabs->setTitles({"产品介绍", "使用指导", "常见问题"});
  EXPECT_EQ(tabs->currentSelectedIndex(), -1);
  tabs->layoutIfNeeded();
  EXPECT_EQ(reported, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(tabs->sepLines().size(), 2u);
  // The marker view has to be in the control after the items were replaced, or the new selection
  // would have no background.
  EXPECT_EQ(tabs->flagView()->superview(), tabs);
}

}  // namespace
