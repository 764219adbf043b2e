#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/kit/GuangGaoCell.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

std::shared_ptr<MediaSectionItemData> section(int items) {
  auto s = std::make_shared<MediaSectionItemData>();
  std::vector<std::shared_ptr<MediaItem>> list;
  for (int i = 0; i < items; ++i) {
    auto item = std::make_shared<MediaItem>();
    item->setTitle("节目" + std::to_string(i));
    list.push_back(item);
  }
  s->setData(list);
  return s;
}

class BannerCellsTest : public kt::KitTest {};

TEST_F(BannerCellsTest, NineRecommendationsMakeThreePagesAndASlotOpensItsItem) {
  auto cell = ui::make<TuiJianCollectionCell>(ui::Rect{0, 0, 320, 150});
  window()->addSubview(cell);
  std::vector<std::string> opened;
  cell->itemHandler = [&](const std::shared_ptr<MediaItem>& item) { opened.push_back(*item->title()); };
  const auto data = section(9);
  cell->configureCellWithData(data);
  cell->layoutIfNeeded();
  ASSERT_TRUE(cell->scView());
  EXPECT_EQ(cell->numberOfPages(), 3);
  EXPECT_FALSE(cell->scView()->selectTimer());  // nothing moves by itself

  // Page 1 (the second) shows items 4-7; its second slot is item 5.
  auto second = std::static_pointer_cast<ui::View>(cell->pageAtIndex(1));
  auto page = zt::find<ScrollCellView>(second);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->labelName(0)->text(), "节目4");
  EXPECT_EQ(page->labelName(3)->text(), "节目7");
  page->whichSelect(2);
  EXPECT_EQ(opened, std::vector<std::string>{"节目5"});

  // The last page has one item; the other slots keep their placeholder and ignore taps.
  auto last = zt::find<ScrollCellView>(cell->pageAtIndex(2));
  EXPECT_EQ(last->labelName(0)->text(), "节目8");
  EXPECT_EQ(last->labelName(1)->text(), "");
  EXPECT_TRUE(last->imageView(1)->image());
  for (int slot = 2; slot <= 4; ++slot) last->whichSelect(slot);
  EXPECT_EQ(opened.size(), 1u);

  // A real tap on the shown page's first slot.
  auto shown = zt::find<ScrollCellView>(cell->scView()->curViews()[1]);
  ASSERT_TRUE(shown);
  ASSERT_TRUE(zt::tap(shown->imageView(0)));
  settle();
  EXPECT_EQ(opened.back(), "节目0");

  // A shorter section starts again from its first page; taps past its end do nothing.
  cell->configureCellWithData(section(2));
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->scView()->currentPage(), 0);
  EXPECT_EQ(cell->scView()->totalPages(), 1);
  cell->mcellIsClick(5);
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(BannerCellsTest, AdvertTimerStopsWhenItsCellLeavesTheList) {
  auto list = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 400});
  window()->addSubview(list);
  auto cell = ui::make<GuangGaoCell>(ui::Rect{0, 0, 320, 120});
  list->addSubview(cell);
  const auto data = section(3);
  cell->configureCellWithData(data);
  ASSERT_TRUE(cell->scrollv());
  ASSERT_TRUE(cell->scrollv()->selectTimer());
  EXPECT_TRUE(cell->scrollv()->bottomImageBg()->isHidden());

  long shown = -1;
  advance(5.5);
  shown = cell->scrollv()->currentPage();
  EXPECT_EQ(shown, 0);
  advance(1);
  EXPECT_EQ(cell->scrollv()->currentPage(), 1);

  // The same section again does not restart it.
  cell->configureCellWithData(data);
  EXPECT_EQ(cell->scrollv()->currentPage(), 1);
  // An empty one leaves it as it is.
  cell->configureCellWithData(section(0));
  EXPECT_EQ(cell->scrollv()->currentPage(), 1);
  EXPECT_EQ(cell->mediaList().size(), 3u);

  std::vector<std::string> opened;
  cell->itemHandler = [&](const std::shared_ptr<MediaItem>& item) { opened.push_back(*item->title()); };
  cell->didClickPage(*cell->scrollv(), 1);
  EXPECT_EQ(opened, std::vector<std::string>{"节目1"});

  cell->removeFromSuperview();
  EXPECT_FALSE(cell->scrollv()->selectTimer());
  advance(20);
  EXPECT_EQ(cell->scrollv()->currentPage(), 1);

  // Gone with its cell: nothing keeps the banner alive.
  std::weak_ptr<LoopBannerViewTuiJian> banner = cell->scrollv();
  cell.reset();
  EXPECT_TRUE(banner.expired());
}

// The list takes a cell out when it scrolls away and puts it back, with the same section, when
// it scrolls in again; a section that grows from one advert to several comes the same way.
TEST_F(BannerCellsTest, AdvertsMoveOnAgainWhenTheirCellComesBackOrGainsPages) {
  auto list = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 400});
  window()->addSubview(list);
  auto cell = ui::make<GuangGaoCell>(ui::Rect{0, 0, 320, 120});
  list->addSubview(cell);
  const auto data = section(3);
  cell->configureCellWithData(data);
  advance(6.5);
  ASSERT_EQ(cell->scrollv()->currentPage(), 1);

  cell->removeFromSuperview();
  advance(20);
  list->addSubview(cell);
  cell->configureCellWithData(data);
  EXPECT_TRUE(cell->scrollv()->selectTimer());
  advance(6);
  EXPECT_EQ(cell->scrollv()->currentPage(), 2);

  auto single = ui::make<GuangGaoCell>(ui::Rect{0, 0, 320, 120});
  list->addSubview(single);
  single->configureCellWithData(section(1));
  EXPECT_FALSE(single->scrollv()->selectTimer());
  single->configureCellWithData(section(3));
  advance(6.5);
  EXPECT_EQ(single->scrollv()->currentPage(), 1);
}

TEST_F(BannerCellsTest, HeadRowAndMerchandiseCellBuildThemselves) {
  auto head = ui::make<HeadViewCell>(ui::TableViewCellStyle::Default, "HeadViewCell");
  head->setFrame({0, 0, 320, 44});
  head->layoutIfNeeded();
  EXPECT_EQ(head->refreshButton()->superview(), head->contentView());
  EXPECT_TRUE(head->pictureView()->image());
  auto item = ui::make<ZhouBianCell>(ui::Rect{0, 0, 70, 100});
  EXPECT_FALSE(item->contentView()->subviews().empty());
}

}  // namespace
