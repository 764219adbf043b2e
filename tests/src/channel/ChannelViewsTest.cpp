// The programme row cell and the section title view: what they show from a record, and the
// title view's more button with and without its block.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/channel/ZEVO_Theater_Title_View.hpp"
#include "src/model/MediaInfo.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

class ChannelViewsTest : public zt::UiTest {};

bool showsPicture(const ui::View& view, const char* name) {
  for (const auto& sub : view.subviews())
    if (auto picture = std::dynamic_pointer_cast<ui::ImageView>(sub); picture && picture->image() == ui::Image::named(name))
      return true;
  return false;
}

TEST_F(ChannelViewsTest, ARowShowsItsProgrammeAndThePlaceholderUntilThePictureCame) {
  auto cell = ui::make<ChannelCell>(ui::TableViewCellStyle::Default, "row");
  auto item = std::make_shared<MediaInfo>();
  item->setTitle("晨光列车");
  item->setDiscription("清晨六点的列车");
  item->setPic_url("http://127.0.0.1:1/none.png");
  cell->configureCellWithCellDatas(std::any(item));
  EXPECT_EQ(cell->lblName()->text(), "晨光列车");
  EXPECT_EQ(cell->lblLenth()->text(), "清晨六点的列车");
  EXPECT_EQ(cell->imageViewMediaImg()->image(), ui::Image::named("picture_bg.png"));
  EXPECT_EQ(cell->lblName()->frame(), (ui::Rect{130, 12, window()->bounds().size.width - 130, 30}));
  EXPECT_EQ(cell->description(), "媒体单元显示");
  // Anything but a programme empties the row.
  cell->configureCellWithCellDatas(std::any(42));
  EXPECT_EQ(cell->lblName()->text(), "");
  EXPECT_EQ(cell->imageViewMediaImg()->imageURL(), "");
}

TEST_F(ChannelViewsTest, TheCollectionTwinShowsTheSameOnFixedWidths) {
  auto cell = ui::make<RFChannelCell>(ui::Rect{0, 0, 320, 86});
  auto item = std::make_shared<MediaInfo>();
  item->setTitle("晨光列车");
  item->setDiscription("清晨六点的列车");
  cell->configureCellWithCellDatas(std::any(item));
  EXPECT_EQ(cell->lblName()->text(), "晨光列车");
  EXPECT_EQ(cell->lblLenth()->text(), "清晨六点的列车");
  EXPECT_EQ(cell->imageViewMediaImg()->image(), ui::Image::named("picture_bg.png"));
  EXPECT_EQ(cell->lblName()->frame(), (ui::Rect{130, 2, 190, 30}));
  EXPECT_EQ(cell->lblLenth()->frame(), (ui::Rect{130, 50, 192, 30}));
  EXPECT_EQ(cell->lblProductName()->frame(), (ui::Rect{130, 45, 190, 30}));
  EXPECT_EQ(cell->description(), "媒体单元显示");
  // Selecting it changes nothing.
  cell->setSelected(true);
  EXPECT_FALSE(cell->isSelected());
}

TEST_F(ChannelViewsTest, ATitleViewShowsItsMoreButtonOnlyWhenGivenOne) {
  // A section without a more link: the tag mark and the name.
  auto plain = ui::make<ZEVO_Theater_Title_View>(ui::Rect{0, 0, 320, 26});
  plain->prepareForLeftLabel("热播");
  plain->configureWithLeftLabel(plain->leftLabel(), nullptr);
  EXPECT_EQ(plain->leftLabel()->frame(), (ui::Rect{8, 5, 160, 26}));
  EXPECT_EQ(plain->leftLabel()->superview(), plain);
  EXPECT_TRUE(showsPicture(*plain, ZEVO_Theater_Title_View::kTagPicture));
  EXPECT_FALSE(showsPicture(*plain, ZEVO_Theater_Title_View::kDotsPicture));
  EXPECT_EQ(plain->backgroundColor(), ui::Color::white());

  // A prepared button that the owner leaves out: the dots without a button.
  auto dots = ui::make<ZEVO_Theater_Title_View>(ui::Rect{0, 0, 320, 26});
  dots->prepareForLeftLabel("热播");
  dots->prepareForRightButton("更多");
  dots->configureWithLeftLabel(dots->leftLabel(), nullptr);
  EXPECT_TRUE(showsPicture(*dots, ZEVO_Theater_Title_View::kDotsPicture));
  EXPECT_FALSE(dots->rightButton()->superview());

  // With its button: "更多>>", which runs the block when there is one.
  auto more = ui::make<ZEVO_Theater_Title_View>(ui::Rect{0, 0, 320, 26});
  window()->addSubview(more);
  more->prepareForLeftLabel("热播");
  more->prepareForRightButton("更多");
  more->configureWithLeftLabel(more->leftLabel(), more->rightButton());
  EXPECT_EQ(more->rightButton()->currentTitle(), "更多>>");
  more->rightButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);  // no block: nothing
  int runs = 0;
  more->setClickMoreBlock([&] { ++runs; });
  // The button reaches past the header's right edge; its title sits at its left.
  zt::tapAt(*window(), more->rightButton()->convertPoint({10, 13}, nullptr));
  EXPECT_EQ(runs, 1);
}

}  // namespace
