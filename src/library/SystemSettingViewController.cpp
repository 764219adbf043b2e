/*
 * Shows the playback settings list and lets the user pick a picture quality from an action sheet.
 * A tap on a quality row runs a delegate block, which raises that row's flag and opens the sheet.
 * The sheet's answer is stored under the key the flag points to, the flag is lowered, and the list
 * is reloaded to show the new value.
 */
#include "src/library/SystemSettingViewController.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/NavigationController.hpp"

void SystemSettingViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  listView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  listView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  listView_->setBackgroundColor(ui::Color::fromWhite(0.94));
  listView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  tableDelegate_ = std::make_shared<SystemSettingTableDelegate>();
  tableDatasource_ = std::make_shared<SystemSettingTableDataSource>(
      "SystemSettingIndentifier", TableDataSource::cellClassOf<TWCell>(),
      [](const std::shared_ptr<ui::TableViewCell>&, const std::any&) {});
  // The screen owns the delegate and the delegate owns these blocks, so a strong capture would
  // form a cycle and keep the screen alive. Once the screen is gone, lock() gives null and the
  // blocks do nothing.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<SystemSettingViewController>(weak.lock()); };
  tableDelegate_->ThreeGCenterBlock = [self] {
    if (auto screen = self()) {
      // Both rows open the same sheet, so this flag is what tells the answer which setting it
      // belongs to. It has to be raised before the sheet is shown.
      screen->threeG_ = true;
      screen->showSheet();
    }
  };
  tableDelegate_->WIFICenterBlock = [self] {
    if (auto screen = self()) {
      screen->wifi_ = true;
      screen->showSheet();
    }
  };
  listView_->setDelegate(tableDelegate_);
  listView_->setDataSource(tableDatasource_);
  view()->addSubview(listView_);
}

void SystemSettingViewController::leftBarAction() {
  UserCenterRootViewController::leftBarAction();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void SystemSettingViewController::showSheet() {
  auto sheet = ui::ActionSheet::make(kSheetTitle, kCancelTitle, "",
                                     {kQualities[0], kQualities[1], kQualities[2], kQualities[3]});
  sheet->style = ui::ActionSheet::Style::BlackTranslucent;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The handler is stored in the sheet itself, so it holds the sheet weakly too; a strong capture
  // would keep the sheet alive through its own handler.
  sheet->onClickedButton = [weak, shown = std::weak_ptr<ui::ActionSheet>(sheet)](int index) {
    auto self = std::static_pointer_cast<SystemSettingViewController>(weak.lock());
    auto sheet = shown.lock();
    if (self && sheet) self->actionSheetClickedButtonAtIndex(*sheet, index);
  };
  sheet->showInView(view());
}

void SystemSettingViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int index) {
  // Cancelling, or an index outside the buttons, stores nothing but must still lower both flags,
  // or the next pick could land on the wrong setting.
  if (index == sheet.cancelButtonIndex() || index < 0 || index >= sheet.numberOfButtons()) {
    threeG_ = false;
    wifi_ = false;
  } else {
    // The button's title itself is the stored value, so picking "高清" puts that very text in the
    // row's quality label.
    const std::string title = sheet.buttonTitleAt(index);
    if (threeG_) {
      threeG_ = false;
      fnd::UserDefaults::standard().setString(SystemSettingTableDataSource::kThreeGKey, title);
    } else if (wifi_) {
      wifi_ = false;
      fnd::UserDefaults::standard().setString(SystemSettingTableDataSource::kWIFIKey, title);
    }
  }
  // The data source reads the defaults again on reload, so this has to come after the value is
  // stored.
  listView_->reloadData();
}
