#pragma once

#include "platform/foundation/Json.hpp"
#include "src/datacenter/DataCenterBlocks.hpp"

// The service's log-in for a WeChat account ("otheruserlogin"). A success makes the user of the
// reply's `info` the current user, logged in for this run of the program only: nothing of it
// is stored, so the next start begins logged out.
class WechatLogin {
 public:
  static constexpr const char* kGroup = "ac=login&";

  // Sends the parameters (texts) to the service; the finished block gets the reply.
  void requestDict(const fnd::Json& params, DataFinishedBlock finish, DataFailedBlock faild);
};
