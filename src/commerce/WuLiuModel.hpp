#pragma once

#include <string>

// One tracking entry of a shipped order: what happened and where, and when.
class WuLiuModel {
 public:
  std::string descriptionMes;
  std::string time;
};
