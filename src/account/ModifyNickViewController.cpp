/*
 * Shows one text field in a table and sends its text to the data centre as the new nickname.
 * viewDidLoad() builds the table and the cell, the form's button leads to modifyNickname(), and a
 * successful answer leaves through leftBarAction(), the same way as the back button. Callbacks
 * hold the screen weakly, so an answer may arrive after it has gone.
 */
#include "src/account/ModifyNickViewController.hpp"

#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "src/account/AccountFailure.hpp"
#include "src/account/ProfileForm.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"

void ModifyNickViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  setTitle(kTitle);
  initTableView();
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto tap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto self = std::static_pointer_cast<ModifyNickViewController>(weak.lock())) self->viewTapped();
  });
  // The tap closes the keyboard without swallowing the touch, so the button and the field still
  // receive theirs.
  tap->cancelsTouchesInView = false;
  view()->addGestureRecognizer(tap);
}

void ModifyNickViewController::initTableView() {
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  tableView_ = ProfileForm::build(*this, 40, [weak] {
    if (auto self = std::static_pointer_cast<ModifyNickViewController>(weak.lock())) self->modifyNickname();
  });
  // The cast gives null both for no cell and for one of another type; either way a new cell is
  // made.
  auto reused = std::dynamic_pointer_cast<ModifyTableCell>(
      tableView_->dequeueReusableCellWithIdentifier(kCellIdentifier));
  cell_ = reused ? reused : ui::make<ModifyTableCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell_->textField()->setPlaceholder(kPlaceholder);
  cell_->setBackgroundColor(ui::Color::white());
  cell_->selectionStyle = ui::TableViewCellSelectionStyle::None;
}

// The same cell is returned however often the table asks, so typed text survives a reload.
std::shared_ptr<ui::TableViewCell> ModifyNickViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                   const ui::IndexPath&) {
  return cell_;
}

void ModifyNickViewController::viewTapped() {
  view()->endEditing(true);
}

void ModifyNickViewController::modifyNickname() {
  const std::string nickName = cell_->textField()->text();
  if (nickName.empty()) {
    ZEVOAlertView::showZVHudWithBody(kEmptyText, view(), 5, 1.0);
    return;
  }
  // The success text is shown even if the user has left meanwhile; just the step back needs the
  // screen.
  ZEVOAlertView::showZVHudWithBody(kSendingText, 0);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  DataCenter::sharedDataCenter().modifyNickName(
      nickName,
      [weak] {
        ZEVOAlertView::showZVHudWithBody(kChangedText, 5, 1.0);
        if (auto self = std::static_pointer_cast<ModifyNickViewController>(weak.lock()))
          self->leftBarAction();
      },
      showAccountFailure);
}

void ModifyNickViewController::leftBarAction() {
  UserCenterRootViewController::leftBarAction();
  cell_->textField()->resignFirstResponder();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
