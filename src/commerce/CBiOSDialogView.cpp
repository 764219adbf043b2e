/*
 * Turns a dialog type into alert buttons, and the index of the tapped one back into a result for
 * the dialog manager. The button order in showDialog and the offsets in clickedButtonAtIndex
 * depend on each other and must change together.
 */
#include "src/commerce/CBiOSDialogView.hpp"

#include <vector>

#include "platform/ui/AlertView.hpp"
#include "src/commerce/CBDialogManager.hpp"
#include "src/commerce/CBSingleton.hpp"

std::shared_ptr<CBiOSDialogView> CBiOSDialogView::initWithType(DialogType type) {
  return std::shared_ptr<CBiOSDialogView>(new CBiOSDialogView(type));
}

void CBiOSDialogView::showDialog(const std::string& title, const std::string& message) {
  std::vector<std::string> buttons;
  switch (type_) {
    case kDialogTypeOkCancel:
      buttons = {"OK", "Cancel"};
      break;
    case kDialogTypeYesNo:
      buttons = {"Yes", "No"};
      break;
    case kDialogTypeCancel:
      buttons = {"Cancel"};
      break;
    default:
      buttons = {"Close"};
      break;
  }
  auto alert = ui::AlertView::make(title, message, "", buttons);
  // The alert keeps this view until a button is tapped.
  alert->onClickedButton = [self = shared_from_this()](int index) { self->clickedButtonAtIndex(index); };
  alert->show();
}

void CBiOSDialogView::clickedButtonAtIndex(int index) {
  // For OK/Cancel, index 0 gives result value 1 and index 1 gives 2; for Yes/No they give 3 and 4.
  // The other types report kDialogResultOk whatever the index.
  if (type_ == kDialogTypeOkCancel)
    result_ = static_cast<DialogResult>(index + 1);
  else if (type_ == kDialogTypeYesNo)
    result_ = static_cast<DialogResult>(index + 3);
  else
    result_ = kDialogResultOk;
  CBSingleton<CBDialogManager>::instance().alertEvent(result_, index);
}
