#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/DataCenterAccount.hpp"
#include "src/datacenter/TWModel.hpp"

class UserInfo;

// What the side menu shows: its three groups of rows and the stored user record (null when
// none is stored). A row is a dictionary of PCcelllable (its title), PCcellImage (its icon),
// PCSUBLABLE (0 or "null", not shown) and PCDetailVC (the class name of the screen it opens).
struct PersonCenterMenu {
  std::vector<std::vector<fnd::Json>> centerArray;
  std::shared_ptr<UserInfo> userInfo;
};

// The user centre's request model: the side menu's rows, and the log-out of the screens that
// offer one.
class PersonCenterModel : public TWModel {
 public:
  static constexpr const char* kTitleKey = "PCcelllable";
  static constexpr const char* kImageKey = "PCcellImage";
  static constexpr const char* kSubLabelKey = "PCSUBLABLE";
  static constexpr const char* kClassKey = "PCDetailVC";

  // Builds the menu anew and hands it (a PersonCenterMenu) to `finish` at once; `faild` is
  // never called.
  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  void addOtherCellInfo() {}

  // Hands both blocks to the data centre's log-out; the outcome arrives later, on the main
  // queue. Without a network the user is logged out on the device and both blocks run, the
  // finished one first.
  void LogOutWithFinishBlock(DataCenterAccount::AccountFinishBlock finish, DataFailedBlock faild);
};
