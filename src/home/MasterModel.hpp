#pragma once

#include <memory>

#include "src/datacenter/TWModel.hpp"

class MediaAreaItem;

// The request model of the home page: one content-index request ("getIndex_v2") whose reply
// becomes the page's record tree. Every request first clears the user's own version-check flag
// and posts "updatef5", so that a version check due at this moment leaves before the page.
class MasterModel : public TWModel {
 public:
  static constexpr const char* kUpdatesKey = "Updates";
  static constexpr const char* kUpdateNotification = "updatef5";

  MasterModel() = default;

  // `finish` gets a std::shared_ptr<MediaAreaItem>; `faild` the data centre's error. For the
  // replies on which the data centre posts a notification instead, neither runs.
  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  using TWModel::requestData;

  // The parameters and the URL of the home request.
  static fnd::Json homeParams();
  static std::string homeURL();
};
