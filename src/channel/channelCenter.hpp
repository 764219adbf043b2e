#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"

// The built-in list of the twelve channel groups: {"data": [{title, clickType 3, clickParam (the
// group page's path), cover}, ...]}.
class channelCenter : public TWModel {
 public:
  static constexpr const char* kChannelsPath = "clt4/iphonemh/v201308/pd/index.json";

  using TWModel::requestData;
  // Hands the built-in list to modelFinishBlock at once, before returning; the text is not
  // read and nothing is sent.
  void requestDatas(const std::string& ignored);
  // The same list asked of the service; the reply goes unchanged to modelFinishBlock, a failure
  // is dropped.
  void requestData() override;

  static const fnd::Json& builtInChannels();
  // Asks the service for the channel list at the path; the reply goes unchanged to `finish`, a
  // failure is dropped.
  static void askService(const std::string& path, const ModelFinishBlock& finish);
};
