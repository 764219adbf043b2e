/*
 * Shows a section as a table nested in a list row. Configuring stores the section, sets the
 * table's height from the area-view delegate and reloads; the table's callbacks then ask that
 * delegate for the row count, height, class and item. Without a delegate or a section the table
 * has no rows, so the delegate should be set before configuring.
 */
#include "src/kit/AreaTableViewCell.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"

void AreaTableViewCell::setUp() {
  TWCell::setUp();
  auto self = std::dynamic_pointer_cast<AreaTableViewCell>(shared_from_this());
  // The width is fixed at 320; only the height is changed later, when a section is configured.
  myTalbleView_ =
      ui::make<ui::TableView>(ui::Rect{0, 0, 320, bounds().size.height}, ui::TableViewStyle::Plain);
  myTalbleView_->setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1.0));
  myTalbleView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  myTalbleView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  myTalbleView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  myTalbleView_->setScrollEnabled(false);
  contentView()->addSubview(myTalbleView_);
}

void AreaTableViewCell::configureCellWithCellDatas(const std::any& data) {
  // A std::any of another type gives null here rather than an exception, and the section already
  // shown stays.
  const auto* section = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&data);
  if (!section || !*section) return;
  sectionInfo_ = *section;
  if (auto delegate = areaviewDelegate()) {
    ui::Rect frame = myTalbleView_->frame();
    frame.size.height = delegate->areaViewHeight(*sectionInfo_);
    myTalbleView_->setFrame(frame);
  }
  myTalbleView_->reloadData();
}

int AreaTableViewCell::numberOfRowsInSection(ui::TableView&, int) {
  auto delegate = areaviewDelegate();
  return delegate && sectionInfo_ ? static_cast<int>(delegate->areaViewCellsNumber(*sectionInfo_)) : 0;
}

double AreaTableViewCell::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  auto delegate = areaviewDelegate();
  // Every row of a section gets the same height, since the delegate is asked about the section and
  // not the row.
  return delegate && sectionInfo_ ? delegate->areaViewCellSize(*sectionInfo_).height : kDefaultRowHeight;
}

std::shared_ptr<ui::TableViewCell> AreaTableViewCell::cellForRowAtIndexPath(ui::TableView& table,
                                                                            const ui::IndexPath& path) {
  auto delegate = areaviewDelegate();
  const std::string name =
      delegate && sectionInfo_ ? delegate->areaViewSubCellName(*sectionInfo_) : std::string();
  // The class name doubles as the reuse identifier, so a row taken from the pool was made for the
  // same class even if the section has changed since.
  auto cell = table.dequeueReusableCellWithIdentifier(name);
  if (!cell && !name.empty()) cell = ui::ClassRegistry::makeCell(name, ui::TableViewCellStyle::Default, name);
  // A row whose class is unknown stays a plain empty row.
  if (!cell) cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, name);
  // Only rows derived from TWCell can take an item; the plain fallback row is left without one.
  // Past the section's end the item is null.
  if (auto tw = std::dynamic_pointer_cast<TWCell>(cell))
    tw->configureCellWithCellDatas(
        std::any(areaItemAt(delegate.get(), sectionInfo_.get(), static_cast<std::size_t>(path.row))));
  // Chosen on each call because a reused row may come from a position of the other parity. Rows 0
  // and 2 are shallow, row 1 is deep, and the pressed picture follows the same choice.
  const bool even = path.row % 2 == 0;
  cell->layer().contents = ui::Image::named(even ? "list_shallow.png" : "list_deep.png");
  cell->setSelectedBackgroundView(
      ui::make<ui::ImageView>(ui::Image::named(even ? "list_shallow_pressed.png" : "list_deep_pressed.png")));
  return cell;
}

void AreaTableViewCell::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  // The item is looked up again by row number, so the delegate gets whatever the section holds
  // there at the time of the tap.
  passAreaTap(areaviewDelegate().get(), sectionInfo_.get(), static_cast<std::size_t>(path.row));
  // Clears the selection so that the pressed background doesn't stay after the tap.
  table.deselectRowAtIndexPath(path, true);
}
