#include "src/account/PersonCenterModel.hpp"

#include "src/datacenter/DataCenter.hpp"

void PersonCenterModel::LogOutWithFinishBlock(DataCenterAccount::AccountFinishBlock finish,
                                              DataFailedBlock faild) {
  DataCenter::sharedDataCenter().logOutfinishBlock(std::move(finish), std::move(faild));
}
