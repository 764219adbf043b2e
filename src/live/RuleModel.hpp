#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"

// One rule page: its title and its text. The rules screen builds its built-in pages from two.
//
// The model also carries the rules request of the order group, which no screen sends: a GET
// of "<ZEVO4G>/Internet?ac=order&" without parameters of its own; the reply is logged, a
// failure shown as a toast, and neither block is called.
class RuleModel : public TWModel {
 public:
  RuleModel() = default;
  RuleModel(std::string tab, std::string tabMsg) : tab(std::move(tab)), tabMsg(std::move(tabMsg)) {}

  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  using TWModel::requestData;
  // The two pages of a rules dictionary (`tab1`/`tab1Msg`, `tab2`/`tab2Msg`); a missing text
  // reads as empty.
  static std::vector<std::shared_ptr<RuleModel>> upDateDataWith(const fnd::Json& dictionary);

  std::string tab;
  std::string tabMsg;
};
