/*
 * Shows two tabs above a table of three sample rows. viewDidLoad builds the tab bar and the table;
 * a tap reaches btnClick, which stores the tab's tag in mark_ and reloads the table.
 * cellForRowAtIndexPath reads mark_ to choose the texts, so the tag, the mark and the position in
 * tabs_ have to stay aligned.
 */
#include "src/commerce/MyBillViewController.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "src/commerce/MyBillTableViewCell.hpp"
#include "src/commerce/WalletViews.hpp"

namespace {

constexpr double kBillTabHeight = 50;
const ui::Color kBillSelectedRed = ui::Color::rgba(0.86, 0.12, 0.12, 1);

}  // namespace

void MyBillViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  view()->setBackgroundColor(wallet::kBackground);
  const double width = view()->bounds().width();

  auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, width, kBillTabHeight});
  bar->setBackgroundColor(ui::Color::white());
  bar->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  // The screen owns the buttons through tabs_, so a strong pointer in their click block would form
  // a cycle and keep both alive.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto click = [weak](int tag) {
    if (auto self = std::static_pointer_cast<MyBillViewController>(weak.lock())) self->btnClick(tag);
  };
  const char* titles[] = {kRechargeTab, kTradeTab};
  for (int i = 0; i < 2; ++i) {
    // Tags start at 1 to match kRechargeMark and kTradeMark. At a width of 320 the tabs are 160
    // wide and start at 0 and 160.
    auto tab = wallet::button({width / 2 * i, 0, width / 2, kBillTabHeight}, i + 1, click);
    tab->setTitle(titles[i]);
    tab->setTitleColor(ui::Color::black());
    tab->setTitleColor(kBillSelectedRed, ui::ControlState::Selected);
    tab->setBackgroundImage(ui::Image::named("select_menu_bg"), ui::ControlState::Selected);
    tab->titleLabel()->setFont(ui::Font::system(15));
    // The first tab starts selected, in line with mark_, which starts as kRechargeMark.
    tab->setSelected(i == 0);
    bar->addSubview(tab);
    tabs_.push_back(tab);
  }
  view()->addSubview(bar);

  // The height is exactly its content, 3 * 80 = 240, so nothing needs to scroll and bouncing and
  // indicators are off. The top at 65 leaves 15 below the bar.
  tableView_ = std::make_shared<ui::TableView>(ui::Rect{10, 65, width - 20, kRows * kRowHeight});
  tableView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  tableView_->bounces = false;
  tableView_->showsVerticalScrollIndicator = false;
  tableView_->showsHorizontalScrollIndicator = false;
  // The inner cast goes down to this class first, because the base screen type is not itself a
  // data source.
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(
      std::static_pointer_cast<MyBillViewController>(shared_from_this())));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(
      std::static_pointer_cast<MyBillViewController>(shared_from_this())));
  view()->addSubview(tableView_);
}

// Tries a reused cell, then one made by layout name, then a plain one, so the row is a
// MyBillTableViewCell whichever way it came. The index path is not used: all rows of a tab read
// the same.
std::shared_ptr<ui::TableViewCell> MyBillViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                               const ui::IndexPath&) {
  auto cell = std::dynamic_pointer_cast<MyBillTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell)
    cell = std::dynamic_pointer_cast<MyBillTableViewCell>(ui::ClassRegistry::makeCell(
        MyBillTableViewCell::kLayoutName, ui::TableViewCellStyle::Default, kCellIdentifier));
  if (!cell) cell = ui::make<MyBillTableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  // A reused row may come from the other tab: the labels that tab set go back first.
  cell->restoreLayoutTexts();
  cell->numTitleLabel()->setText("流水号：");
  // Each branch sets only what differs from the layout texts. Recharge rows rely on the restored
  // title and trade rows on the restored payment text.
  if (mark_ == kRechargeMark) {
    cell->zFLabel()->setText("兑换劵");
    cell->moneyLabel()->setText("500 晶币");
    cell->titleTimeLabel()->setText("充值时间：");
  } else {
    cell->titleLabel()->setText("购买XXX");
    cell->moneyLabel()->setText("-500 晶币");
    cell->titleTimeLabel()->setText("交易时间：");
  }
  return cell;
}

void MyBillViewController::btnClick(int tag) {
  // Also guards the index below: only 1 and 2 pass, giving positions 0 and 1. viewDidLoad must
  // have filled tabs_ by then.
  if (tag != kRechargeMark && tag != kTradeMark) return;
  for (const auto& tab : tabs_) tab->setSelected(false);
  tabs_[static_cast<std::size_t>(tag - 1)]->setSelected(true);
  setTitle(tag == kRechargeMark ? kTitle : kTradesTitle);
  // Set before the reload, since the cells read it.
  mark_ = tag;
  tableView_->reloadData();
}
