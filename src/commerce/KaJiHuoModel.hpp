#pragma once

#include <memory>
#include <string>

#include "src/datacenter/TWModel.hpp"

// One card activation: the card number and password as typed, sent to the service's
// "FourGCardActive". The number goes in the signed query; the password only in the form body
// of a POST, so that it is never part of a URL (nor of any log line that shows one).
class KaJiHuoModel : public TWModel, public std::enable_shared_from_this<KaJiHuoModel> {
 public:
  static constexpr const char* kFunction = "FourGCardActive";

  const std::string& carNum() const { return carNum_; }
  void setCarNum(const std::string& number) { carNum_ = number; }
  const std::string& carPass() const { return carPass_; }
  void setCarPass(const std::string& password) { carPass_ = password; }

  // Finished gets the reply object (std::any of fnd::Json), only for a reply that holds
  // something; an empty reply fails as the data centre's "无数据". Errors go to failed as they
  // come. The model stays alive until its reply has been handled.
  using TWModel::requestData;
  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;

 private:
  std::string carNum_;
  std::string carPass_;
};
