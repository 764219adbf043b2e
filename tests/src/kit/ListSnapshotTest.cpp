/*
 * Builds a pull-to-refresh table with a paged banner in row 0 and programme cells below it, then
 * writes a picture of the window. A data source makes the cells and a delegate gives the heights,
 * both working from the same items in the same order. Pictures arrive through the run loop, so the
 * test waits for them before it draws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Image.hpp"
#include "src/kit/MediaDataSource.hpp"
#include "src/kit/PullTableView.hpp"
#include "src/kit/TableDelegate.hpp"
#include "src/kit/ZEVO_KV_Cell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "tests/src/kit/KitFixtures.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

using kt::standinPicture;

using kt::ProgrammeCell;

// The picture is given as a bare file name and stored as a file URL, so loading it needs no
// network.
std::shared_ptr<MediaInfo> record(const std::string& title, const std::string& subtitle,
                                  const std::string& pic) {
  auto m = std::make_shared<MediaInfo>();
  m->setTitle(title);
  m->setSubtitle(subtitle);
  m->setPic_url(standinPicture(pic));
  return m;
}

using ListSnapshotTest = kt::KitTest;

// A media list in a pull-to-refresh table: the banner row and programme rows. Written to ZEVO_SNAPSHOT_DIR
// when set, else to a temporary folder.
TEST_F(ListSnapshotTest, AMediaListWithABannerHeader) {
  auto banner = std::make_shared<MediaSectionInfo>();
  banner->setMediaList({record("冬日暖阳 · 新春特别节目", "", "banner1.png"),
                        record("城市之光", "", "banner2.png"), record("海岸线", "", "banner3.png")});
  const std::vector<std::shared_ptr<MediaInfo>> rows = {
      record("山河故事", "纪录片 · 全12集", "poster1.png"),
      record("午夜列车", "悬疑 · 更新至8集", "poster2.png"),
      record("小城大事", "喜剧 · 全24集", "poster3.png"),
      record("远方来信", "爱情 · 全30集", "poster4.png"),
      record("星河漫步", "科幻 · 全16集", "poster2.png"),
      record("老街坊", "家庭 · 全40集", "poster1.png"),
      record("风起时", "武侠 · 更新至20集", "poster4.png"),
  };
  // The block fills the programme rows; the cast holds because ProgrammeCell derives from TWCell.
  // The section record put in first becomes the banner cell instead.
  auto source = std::make_shared<MediaDataSource>(
      "programme", TableDataSource::cellClassOf<ProgrammeCell>(),
      [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item) {
        std::static_pointer_cast<TWCell>(cell)->configureCellWithCellDatas(item);
      });
  auto delegate = std::make_shared<TableDelegate>();
  source->tableItems.push_back(banner);
  for (const auto& r : rows) source->tableItems.push_back(r);
  // The table asks both objects by index path, so the two lists have to agree item for item.
  delegate->tableItems = source->tableItems;
  const double width = window()->bounds().size.width;
  // The banner's height follows the width: 320 * 23 / 48 + 4.5 is about 157.8 points. The width is
  // captured by value, so the block does not depend on the window.
  delegate->cellHeight = [width](const ui::IndexPath& p) {
    return p.row == 0 ? static_cast<float>(width * 23 / 48 + 4.5) : 72.0f;
  };

  auto table = ui::make<PullTableView>(window()->bounds());
  table->setBackgroundColor(ui::Color::fromWhite(0.95));
  table->separatorStyle = ui::TableViewCellSeparatorStyle::SingleLine;
  table->setDataSource(source);
  table->setDelegate(delegate);
  table->setPullDelegate(delegate);
  window()->addSubview(table);
  table->reloadData();
  // Cells exist only after layout, and the search for the banner below needs them.
  table->layoutIfNeeded();
  auto kv = zt::find<ZEVO_KV_Cell>(table);
  ASSERT_NE(kv, nullptr);
  EXPECT_EQ(kv->scroll->titleLabel()->text(), "冬日暖阳 · 新春特别节目");

  // The pictures come in from the loader.
  const auto loaded = [&] {
    // A banner picture that still equals banner_bg1.png has not been replaced by its own, so
    // loading is not finished.
    for (const auto& v : zt::findAllOf<ui::ImageView>(table))
      if (!v->imageURL().empty() && v->image() && v->image() == ui::Image::named("banner_bg1.png"))
        return false;
    // Posters start without a placeholder, so here a missing image is the sign of waiting.
    for (const auto& cell : zt::findAllOf<ProgrammeCell>(table))
      if (!cell->poster->image()) return false;
    return true;
  };
  // The wait has a limit, and running into it fails the test before a half-loaded picture is
  // written.
  ASSERT_TRUE(fnd::RunLoop::main().runUntil(loaded, 10));
  settle();

  ASSERT_TRUE(kt::writeScreenSnapshot("kit-media-list.png"));
}

}  // namespace
