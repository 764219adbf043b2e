#pragma once

#include "src/datacenter/DataCenterAccount.hpp"
#include "src/datacenter/TWModel.hpp"

// The user centre's request model: the log-out of the screens that offer one.
class PersonCenterModel : public TWModel {
 public:
  // Hands both blocks to the data centre's log-out; the outcome arrives later, on the main
  // queue. Without a network the user is logged out on the device and both blocks run, the
  // finished one first.
  void LogOutWithFinishBlock(DataCenterAccount::AccountFinishBlock finish, DataFailedBlock faild);
};
