#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The buttons a dialog shows: 2 "Cancel"; 3 "OK" and "Cancel"; 4 "Yes" and "No"; any other
// value "Close".
enum DialogType : std::int32_t {
  kDialogTypeClose = 0,
  kDialogTypeCancel = 2,
  kDialogTypeOkCancel = 3,
  kDialogTypeYesNo = 4,
};

// What the user chose: none (nothing was shown), "OK" or the only button, "Cancel", "Yes", "No".
enum DialogResult : std::int32_t {
  kDialogResultNone = 0,
  kDialogResultOk = 1,
  kDialogResultCancel = 2,
  kDialogResultYes = 3,
  kDialogResultNo = 4,
};

// A dialog of the store: shown in one of three forms, it keeps the user's answer and passes it
// to its listener. Dialogs are shared objects: the dialog manager keeps the one on screen.
class CBDialog : public std::enable_shared_from_this<CBDialog> {
 public:
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void dialogResult(DialogResult result, int buttonIndex) = 0;
  };

  virtual ~CBDialog() = default;
  virtual void showDialog() = 0;
  virtual void showDialog(const std::string& title, const std::string& message) = 0;
  virtual void showDialog(DialogType type, const std::string& title, const std::string& message) = 0;

  // Keeps the result and hands it, with the button's index, to the listener.
  void alertEvent(DialogResult result, int buttonIndex);

  DialogResult result() const { return result_; }
  void setListener(std::unique_ptr<Listener> listener) { listener_ = std::move(listener); }

 protected:
  CBDialog() = default;
  DialogResult result_ = kDialogResultNone;

 private:
  std::unique_ptr<Listener> listener_;
};
