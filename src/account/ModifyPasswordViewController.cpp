/*
 * Checks three password fields and sends the change to the data centre, one request at a time. The
 * table's row requests create the cells and record them in members, from which modifyPassword()
 * reads the texts. The answer clears the flag that blocks a second request, and a success also
 * updates the log-in model and closes the screen. Callbacks reach the screen through weak
 * references.
 */
#include "src/account/ModifyPasswordViewController.hpp"

#include "platform/ui/AlertView.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "platform/ui/Utf8.hpp"
#include "src/account/AccountFailure.hpp"
#include "src/account/LogInModel.hpp"
#include "src/account/ProfileForm.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"

namespace {

// A cell is null until the table has asked for its row; it then counts as empty, and the checks
// report a missing password.
std::string textOf(const std::shared_ptr<ModifyTableCell>& cell) {
  return cell ? cell->textField()->text() : std::string();
}

}  // namespace

// The order decides which message shows: "abc" repeated as "abd" is a mismatch, not too short.
// Length is counted in characters, so six Chinese characters pass although they take 18 bytes; 6
// to 10 pass, 5 and 11 do not. The result points to a constant and must not be freed.
const char* ModifyPasswordViewController::checkPasswords(const std::string& oldPassword,
                                                         const std::string& newPassword,
                                                         const std::string& repeat) {
  if (oldPassword.empty()) return kOldEmptyText;
  if (newPassword.empty()) return kNewEmptyText;
  if (repeat.empty() || repeat != newPassword) return kMismatchText;
  const std::size_t length = ui::utf8::length(newPassword);
  if (length >= 11) return kTooLongText;
  if (length < 6) return kTooShortText;
  return nullptr;
}

void ModifyPasswordViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  setTitle(kTitle);
  initTableView();
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto tap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto self = std::static_pointer_cast<ModifyPasswordViewController>(weak.lock())) self->viewTapped();
  });
  // Touches still reach the fields and the button under the recogniser.
  tap->cancelsTouchesInView = false;
  view()->addGestureRecognizer(tap);
}

void ModifyPasswordViewController::initTableView() {
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  tableView_ = ProfileForm::build(*this, 20, [weak] {
    if (auto self = std::static_pointer_cast<ModifyPasswordViewController>(weak.lock()))
      self->modifyPassword();
  });
}

// Makes a new cell per request and points the row's member at it, so the form reads the cell made
// last. Section 0 holds the old password; section 1 holds the new one and its repeat.
std::shared_ptr<ui::TableViewCell> ModifyPasswordViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& path) {
  auto cell = ui::make<ModifyTableCell>();
  cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  auto& field = *cell->textField();
  if (path.section == 0) {
    cellOldPwd_ = cell;
    field.setPlaceholder(kOldPlaceholder);
    field.setTag(kOldTag);
  } else if (path.row == 0) {
    cellNewPwd_ = cell;
    field.setPlaceholder(kNewPlaceholder);
    field.setTag(kNewTag);
  } else {
    cellRePwd_ = cell;
    field.setPlaceholder(kRepeatPlaceholder);
    field.setTag(kRepeatTag);
  }
  field.setSecureTextEntry(true);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The field owns this callback, so the plain reference stays valid while it can run; a shared
  // pointer would keep the field alive through itself.
  field.didBeginEditing = [weak, &field] {
    if (auto self = std::static_pointer_cast<ModifyPasswordViewController>(weak.lock()))
      self->textFieldDidBeginEditing(field);
  };
  return cell;
}

// Scrolls further for the lower fields: 0, 20 or 30 points. A field with another tag leaves the
// table where it is.
void ModifyPasswordViewController::textFieldDidBeginEditing(const ui::TextField& field) {
  double y;
  switch (field.tag()) {
    case kOldTag:
      y = 0;
      break;
    case kNewTag:
      y = 20;
      break;
    case kRepeatTag:
      y = 30;
      break;
    default:
      return;
  }
  // The animation keeps the table alive by itself and does not hold the screen.
  auto table = tableView_;
  ui::View::animate(0.2, [table, y] { table->setContentOffset({0, y}); });
}

void ModifyPasswordViewController::viewTapped() {
  view()->endEditing(true);
}

void ModifyPasswordViewController::modifyPassword() {
  const std::string oldPassword = textOf(cellOldPwd_);
  const std::string newPassword = textOf(cellNewPwd_);
  if (const char* failed = checkPasswords(oldPassword, newPassword, textOf(cellRePwd_))) {
    ZEVOAlertView::showZVHudWithBody(failed, 5, 1.0);
    return;
  }
  // Nothing on screen shows that a change is out; a second tap meanwhile would send the old
  // password again, and its refusal would follow the success.
  if (changing_) return;
  // Set before the request goes out, and cleared by either answer so that the user can try again
  // after a refusal.
  changing_ = true;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<ModifyPasswordViewController>(weak.lock()); };
  DataCenter::sharedDataCenter().modifyUserPassword(
      oldPassword, newPassword,
      [self, newPassword] {
        // Done outside the check for the screen: the service has the new password by now, so the
        // model must learn it even if the user has left.
        LogInModel::passwordChanged(newPassword);
        ZEVOAlertView::showZVHudWithBody(kChangedText, 5, 1.0);
        if (auto screen = self()) {
          screen->changing_ = false;
          screen->leftBarAction();
        }
      },
      [self](const std::optional<ServiceError>& error) {
        if (auto screen = self()) screen->changing_ = false;
        showAccountFailure(error);
      });
}

// Serves the back button and the successful change alike; the keyboard is closed before the screen
// is popped.
void ModifyPasswordViewController::leftBarAction() {
  UserCenterRootViewController::leftBarAction();
  view()->endEditing(true);
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void ModifyPasswordViewController::showAlertDialog(const std::string& message) {
  ui::AlertView::make("警告", message, "确定")->show();
}
