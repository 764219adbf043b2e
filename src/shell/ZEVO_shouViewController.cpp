/*
 * Fits the paged list with a media data source and its own cell identifier, which hides the base's
 * one.
 */
#include "src/shell/ZEVO_shouViewController.hpp"

#include "src/datacenter/DataCenter.hpp"
#include "src/kit/MediaDataSource.hpp"
#include "src/kit/TWCell.hpp"

void ZEVO_shouViewController::viewDidLoad() {
  ZEVO_RefreshViewController::viewDidLoad();
  auto source = std::make_shared<MediaDataSource>(
      kCellIdentifier, TableDataSource::cellClassNamed("TWCell"),
      [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item) {
        if (auto tw = std::dynamic_pointer_cast<TWCell>(cell)) tw->configureCellWithCellDatas(item);
      });
  // The stored source and the table's source must be the same object, because uploadPageInit
  // empties the stored one and then reloads the table.
  setTableDataSource(source);
  refreshTableView()->setDataSource(source);
  refreshTableView()->setDelegate(tableDelegate());
}

void ZEVO_shouViewController::loadData() {
  // The sample asks the service for nothing.
  (void)DataCenter::sharedDataCenter();
}
