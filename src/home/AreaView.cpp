/*
 * Shows media sections as a table that grows by one section per setData call. sectionArray is the
 * master list; showSections hands it to both the data source and the delegate, then reloads. Item
 * taps come back through the data source to selectCell, and requests for more through the delegate
 * to clickMore. setUp has to run first, since the other methods use the table and its helpers
 * unchecked.
 */
#include "src/home/AreaView.hpp"

#include <exception>
#include <string>

#include "platform/foundation/Device.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/channel/channelDataSource.hpp"
#include "src/channel/channelDelegate.hpp"
#include "src/kit/TWCell.hpp"
#include "src/model/MediaSectionInfo.hpp"

namespace {

const ui::Color kListGround = ui::Color::rgba(0.94, 0.94, 0.94, 1.0);

// The status bar lies over the content from system 7 on.
double statusBarRoom() {
  // stod reads the leading number, so "7.1.2" counts as 7.1 and "10.3" ranks above 7. Text without
  // a number throws, and the room is then kept.
  try {
    return std::stod(fnd::Device::systemVersion()) >= 7.0 ? AreaView::kStatusBarRoom : 0;
  } catch (const std::exception&) {
    return AreaView::kStatusBarRoom;
  }
}

}  // namespace

void AreaView::setUp() {
  TWView::setUp();
  sectionArray.clear();
  setUpTableView();
}

void AreaView::setUpTableView() {
  myTableView = ui::make<ui::TableView>(
      ui::Rect{0, 0, kTableWidth, bounds().size.height - statusBarRoom()}, ui::TableViewStyle::Plain);
  myTableView->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  // Rows themselves are not selectable; choices arrive through selectAreaViewCell below.
  myTableView->allowsSelection = false;
  myTableView->setBackgroundColor(kListGround);
  setBackgroundColor(kListGround);

  tableDataSource = std::make_shared<channelDataSource>(
      kCellIdentifier, TableDataSource::cellClassOf<ChannelCell>(),
      [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& section) {
        if (auto row = std::dynamic_pointer_cast<TWCell>(cell)) row->configureCellWithCellDatas(section);
      });
  // The view owns the data source and delegate that store these closures, so a strong pointer here
  // would keep all of them alive in a cycle.
  auto weak = std::weak_ptr<AreaView>(std::static_pointer_cast<AreaView>(shared_from_this()));
  tableDataSource->selectAreaViewCell = [weak](const std::shared_ptr<MediaInfo>& item) {
    auto self = weak.lock();
    // A tap that ends a drag of the list is not a choice.
    if (!self || !self->selectCell || self->myTableView->isDragging()) return;
    self->selectCell(item);
  };
  tableDelegate = std::make_shared<channelDelegate>();
  tableDelegate->clickMore = [weak](const std::shared_ptr<MediaSectionInfo>& section) {
    if (auto self = weak.lock(); self && self->clickMore) self->clickMore(section);
  };
  myTableView->setDataSource(tableDataSource);
  myTableView->setDelegate(tableDelegate);
  addSubview(myTableView);
}

void AreaView::setData(const std::any& data) {
  // The pointer form of any_cast gives null for another type instead of throwing. Sections are
  // appended without a check for duplicates, so a fresh list needs cleanData first.
  const auto* section = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&data);
  if (!section || !*section) return;
  sectionArray.push_back(*section);
  showSections();
}

void AreaView::cleanData() {
  sectionArray.clear();
  showSections();
}

void AreaView::showSections() {
  tableDataSource->tableItems.assign(sectionArray.begin(), sectionArray.end());
  tableDelegate->tableItems = sectionArray;
  myTableView->reloadData();
}
