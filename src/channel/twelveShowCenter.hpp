#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"

// The channel list of the area page's pull-down menu: the twelve channel groups of the channel
// tab's built-in list, the second titled "MV" and the sixth "纪实".
class twelveShowCenter : public TWModel {
 public:
  using TWModel::requestData;
  // Hands the built-in list ({"data": [twelve entries]}) to modelFinishBlock at once, before
  // returning; the text is not read, nothing is sent and nothing fails.
  void requestDatas(const std::optional<std::string>& ignored);
  // The same list asked of the service; the reply goes unchanged to modelFinishBlock, a failure
  // is dropped.
  void requestData() override;

  static const fnd::Json& builtInChannels();
};
