#include "src/datacenter/ServiceCenter.hpp"

ServiceCenter& ServiceCenter::sharedService() {
  static ServiceCenter instance;  // made once, under the guard of the first call
  return instance;
}
