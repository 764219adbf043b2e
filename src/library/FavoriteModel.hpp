#pragma once

#include <functional>
#include <optional>
#include <string>

#include "src/datacenter/DataCenterBlocks.hpp"

// The client of the service's favourites. So far it answers whether one programme is among
// the user's favourites.
class FavoriteModel {
 public:
  static constexpr const char* kCheckFunction = "checkProgramInCollect";

  // Sends the favourites check for the content id; `finish` gets whether it is a favourite
  // (NO when the reply's info.in is null or missing), `failed` the error. For no content id it
  // sends nothing and calls neither block.
  void isParagramInFavoriteListByContentID(const std::optional<std::string>& contentID,
                                           std::function<void(bool isFavorite)> finish,
                                           DataFailedBlock failed);
};
