#pragma once

#include "src/datacenter/ServiceCenterLoginService.hpp"

class DataCenter;

// A process-wide holder of a data centre reference, empty after creation.
class ServiceCenter : public ServiceCenterLoginService {
 public:
  static ServiceCenter& sharedService();

  DataCenter* dataCenter() const { return dataCenter_; }
  void setDataCenter(DataCenter* dataCenter) { dataCenter_ = dataCenter; }

 private:
  ServiceCenter() = default;
  DataCenter* dataCenter_ = nullptr;
};
