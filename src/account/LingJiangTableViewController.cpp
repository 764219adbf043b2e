/*
 * Shows the prize claim as a table with the prize in its first row and a closing note below.
 * viewDidLoad makes the table, hangs header and footer on it and names the screen as its data
 * source and delegate, which then answers for cells and heights. lingquJiangli moves on to the
 * success screen and leftBarAction goes back. The colours come from HuDongViewController, so both
 * lists change together.
 */
#include "src/account/LingJiangTableViewController.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "src/account/ClaimRows.hpp"
#include "src/account/HuDongViewController.hpp"
#include "src/account/LingJiangTableViewCell.hpp"
#include "src/account/LingQuScuessViewController.hpp"
#include "src/account/PeiSongTableViewCell.hpp"

namespace {

// The fallback is used when there is no key window to measure.
double keyWindowWidth(double fallback) {
  auto window = ui::Application::shared().keyWindow();
  return window ? window->bounds().width() : fallback;
}

}  // namespace

LingJiangTableViewController::LingJiangTableViewController() {
  setTitle(kTitle);
}

void LingJiangTableViewController::viewDidLoad() {
  PersonCenterBaseViewController::viewDidLoad();
  const ui::Rect bounds = view()->bounds();
  tableView_ = ui::make<ui::TableView>(ui::Rect{0, 2, bounds.width(), bounds.height() - 2});
  tableView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  tableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableView_->setBackgroundColor(HuDongViewController::listColour());
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, keyWindowWidth(bounds.width()), 4});
  header->setBackgroundColor(HuDongViewController::headerColour());
  tableView_->setTableHeaderView(header);
  // Comes after the table is made, because addFootView hangs the footer on tableView_.
  addFootView();
  auto self = std::static_pointer_cast<LingJiangTableViewController>(shared_from_this());
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  view()->addSubview(tableView_);
}

void LingJiangTableViewController::addFootView() {
  const double width = keyWindowWidth(view()->bounds().width());
  auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, width, 100});
  // The note keeps 4 points free on both sides: at width 320 it is 312 wide. It ends at 58, inside
  // the footer's 100.
  auto note = claim_rows::label({4, 10, width - 8, 48}, 14, ui::Color::gray());
  note->setTextAlignment(ui::TextAlignment::Center);
  note->setText(kNotOpenNote);
  footer->addSubview(note);
  tableView_->setTableFooterView(footer);
}

std::shared_ptr<ui::TableViewCell> LingJiangTableViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                       const ui::IndexPath& path) {
  // Each row is made anew.
  if (path.row == 0) return ui::ClassRegistry::makeCell(LingJiangTableViewCell::kClassName);
  // Rows other than 0 get this cell, with no check of the row against a count.
  return ui::ClassRegistry::makeCell(PeiSongTableViewCell::kClassName);
}

double LingJiangTableViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return claim_rows::kRowHeight;
}

void LingJiangTableViewController::lingquJiangli() {
  auto success = ui::make<LingQuScuessViewController>();
  // Set before the push, so the screen already has the setting when the navigation controller
  // takes it.
  success->setCanAddBaseView(true);
  if (auto navigation = navigationController()) navigation->pushViewController(success, true);
}

void LingJiangTableViewController::leftBarAction() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
