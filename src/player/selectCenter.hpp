#pragma once

#include "src/datacenter/TWModel.hpp"

// Answers, without asking the service, a built-in sample list for the button strip: a Json
// dictionary with "areaCode" 14 and "data", 24 items with "title", "clickType", "clickParam",
// "cover" and "img". The answer goes to modelFinishBlock, when set, before requestData returns.
class selectCenter : public TWModel {
 public:
  using TWModel::requestData;
  void requestData() override;
};
