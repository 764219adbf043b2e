#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"

// An older request model of the news list that no screen uses: its search sends the request
// path's pairs with the fixed search parameters, and its reply is not read (neither block runs).
class ZiXunModel : public TWModel {
 public:
  static constexpr const char* kSearchGroup = "ac=program&f=programSearch&";

  void searchData(ModelFinishBlock finish, ModelFailedBlock faild);
  void requestData(ModelFinishBlock, ModelFailedBlock) override {}
  using TWModel::requestData;

  // The request path's pairs, then the fixed parameters with the first page most played first.
  fnd::Json searchParams() const;
};

// A news row of the older list: four texts.
struct ZiXumItemModel {
  std::optional<std::string> titleStr, desStr, imgStr, timeStr;
};
