// The download row as its interface builds it.
#include <gtest/gtest.h>

#include "src/download/DownLoadCellView.hpp"

namespace {

TEST(DownLoadCellViewTest, TheInterfaceConnectsItsFourOutletsInsideTheView) {
  auto plain = std::make_shared<DownLoadCellView>(ui::Rect{0, 0, 320, 60});
  EXPECT_FALSE(plain->lb_title() || plain->proView() || plain->lb_percent() || plain->bt_pause());
  EXPECT_TRUE(plain->subviews().empty());

  auto cell = DownLoadCellView::loadFromNib();
  ASSERT_TRUE(cell->lb_title() && cell->proView() && cell->lb_percent() && cell->bt_pause());
  for (const ui::ViewRef& outlet :
       std::vector<ui::ViewRef>{cell->lb_title(), cell->proView(), cell->lb_percent(), cell->bt_pause()}) {
    EXPECT_EQ(outlet->superview(), cell);
    ui::Rect frame = outlet->frame();
    EXPECT_GE(frame.origin.x, 0);
    EXPECT_LE(frame.origin.x + frame.size.width, DownLoadCellView::kWidth);
    EXPECT_LE(frame.origin.y + frame.size.height, DownLoadCellView::kHeight);
  }
}

}  // namespace
