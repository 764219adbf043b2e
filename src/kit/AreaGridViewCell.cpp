/*
 * Shows a section as a grid inside a list row, with the item count, sizes and items all asked of
 * the area-view delegate. configureCellWithCellDatas stores the section, sizes the grid and
 * reloads it; the grid's callbacks then read that stored section. The delegate has to be set
 * before configuring, since without it the grid keeps its old size and reports no items.
 */
#include "src/kit/AreaGridViewCell.hpp"

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Image.hpp"
#include "src/kit/ZEVO_Theater_GridView_Cell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"

void AreaGridViewCell::setUp() {
  TWCell::setUp();
  auto self = std::dynamic_pointer_cast<AreaGridViewCell>(shared_from_this());
  myGridView_ = ui::make<ui::GridView>(bounds());
  // A starting value; configuring with a delegate replaces it.
  myGridView_->setCellPadding({12.5, 9});
  myGridView_->setDelegate(std::static_pointer_cast<ui::GridViewDelegate>(self));
  myGridView_->setDataSource(std::static_pointer_cast<ui::GridViewDataSource>(self));
  // The grid is made as tall as the delegate says instead of scrolling within the row.
  myGridView_->setScrollEnabled(false);
  myGridView_->setBackgroundColor(ui::Color::clear());
  setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1.0));

  leftImageview_ = ui::make<ui::ImageView>(ui::Image::named("lianxi@2x.png"));
  leftImageview_->setFrame(footerFrame());
  leftImageview_->layer().cornerRadius = 4;
  leftImageview_->setHidden(true);
  contentView()->addSubview(leftImageview_);

  footerButton_ = ui::make<ui::Button>(footerFrame());
  footerButton_->setBackgroundColor(ui::Color::clear());
  // The cell holds the button, so a strong capture in its action would form a cycle and the cell
  // would never be freed.
  std::weak_ptr<AreaGridViewCell> weak = self;
  footerButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto cell = weak.lock()) cell->footerBT();
  });
  contentView()->addSubview(footerButton_);

  // Last, above the footer.
  contentView()->addSubview(myGridView_);
}

void AreaGridViewCell::configureCellWithCellDatas(const std::any& data) {
  // The pointer form of any_cast gives null on another type instead of throwing. The match is
  // exact, and on a mismatch or a null section the one shown before stays.
  const auto* section = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&data);
  if (!section || !*section) return;
  sectionInfo_ = *section;
  if (fnd::UserDefaults::standard().boolForKey(kShowFooterKey)) leftImageview_->setHidden(false);
  if (auto delegate = areaviewDelegate()) {
    ui::Rect frame = myGridView_->frame();
    frame.size.height = delegate->areaViewHeight(*sectionInfo_);
    myGridView_->setFrame(frame);
    myGridView_->setCellSize(delegate->areaViewCellSize(*sectionInfo_));
    myGridView_->setCellPadding(delegate->areaViewCellPaddingSize(*sectionInfo_));
  }
  // Comes last because the callbacks it leads to depend on the new section, and the layout should
  // already use the new sizes.
  myGridView_->reloadData();
}

int AreaGridViewCell::numberOfItemsInSection(ui::GridView&, int) {
  auto delegate = areaviewDelegate();
  return delegate && sectionInfo_ ? static_cast<int>(delegate->areaViewCellsNumber(*sectionInfo_)) : 0;
}

std::shared_ptr<ui::GridViewCell> AreaGridViewCell::cellForItemAtIndexPath(ui::GridView& grid,
                                                                           const ui::IndexPath& path) {
  // Every item is a poster tile, whatever sub-cell the section's layout names.
  auto cell = std::dynamic_pointer_cast<ZEVO_Theater_GridView_Cell>(
      grid.dequeueReusableCellWithIdentifier(kItemIdentifier));
  if (!cell) cell = TWGridCell::cellForGridView<ZEVO_Theater_GridView_Cell>(grid, kItemIdentifier);
  // Set before the item so that a reused tile doesn't start out with its previous poster.
  cell->imageView()->setImage(ui::Image::named("picturebg.png"));
  const auto item =
      areaItemAt(areaviewDelegate().get(), sectionInfo_.get(), static_cast<std::size_t>(path.row));
  // The std::any holds a shared_ptr to MediaInfo even when there is no item, in which case that
  // pointer is null.
  cell->configureCellWithCellDatas(std::any(item));
  return cell;
}

void AreaGridViewCell::didSelectItemAtIndexPath(ui::GridView& grid, const ui::IndexPath& path) {
  // The temporary shared_ptr lives until the end of this statement, so the delegate can't be
  // destroyed during the call.
  passAreaTap(areaviewDelegate().get(), sectionInfo_.get(), static_cast<std::size_t>(path.row));
  grid.deselectAllItems(true);
}

void AreaGridViewCell::footerBT() {
  // Carries no section or item, so observers learn only that the footer was tapped.
  fnd::NotificationCenter::defaultCenter().post(kFooterNotification);
}
