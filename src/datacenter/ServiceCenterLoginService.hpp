#pragma once

// The log-in group of the service centre's operations.
class ServiceCenterLoginService {
 public:
  // The service centre never holds a logged-in user.
  bool isLogin() const { return false; }
};
