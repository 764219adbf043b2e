#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/datacenter/DataCenterBlocks.hpp"
#include "src/datacenter/TWModel.hpp"

class MediaItem;

// The client of the service's favourites: adds a programme or a live channel, lists them page
// by page, deletes one entry or all of them, and answers whether one programme is a favourite.
// It keeps no request state: any number of operations may run on one instance, and an
// operation finishes even when the instance is gone. Blocks run on the main thread; an empty
// block is skipped.
class FavoriteModel : public TWModel {
 public:
  using Text = std::optional<std::string>;
  using ItemList = std::vector<std::shared_ptr<MediaItem>>;
  using DoneBlock = std::function<void()>;
  using ListBlock = std::function<void(const ItemList& items)>;

  static constexpr const char* kAddFunction = "addfavourite_v2";
  static constexpr const char* kListFunction = "favouritelist_v2";
  static constexpr const char* kDeleteFunction = "delfavourite_v2";
  static constexpr const char* kCheckFunction = "checkProgramInCollect";
  static constexpr const char* kListAttrs =
      "description,himgM7,categoryId,contentId,productId,length,contenttype";

  // Adds the programme under the content type of the play type (0 → "3", 2 → "2", else "1").
  // For no content id it sends nothing and calls neither block.
  void addFavoriteToServerWithContentId(const Text& contentId, long type, DoneBlock finish,
                                        DataFailedBlock failed);
  // One page (from 1, ten entries) of one content type: the other entries in reply order, then
  // the live ones with their programme on air. A failure also shows the error's toast.
  void getSingeTypeFavoriteListByPage(int page, int contentType, ListBlock finish, DataFailedBlock faild);
  // The favourites as the list shows them: the page of on-demand programmes (from page 2 without
  // its first entry), then the page of live channels, asked one after the other. A failure of
  // one part delivers the other; only both failing reach `faild`, with the second error.
  void getFavoriteListByPage(int page, ListBlock finish, DataFailedBlock faild);
  // Deletes the entry under all three content types (three calls, in order). `finish` runs
  // when all three succeeded; otherwise `failed` runs once, with the first error. The type is
  // not used. For no content id it sends nothing and calls neither block.
  void deleSingleFaoriteItemWithContentId(const Text& contentId, long type, DoneBlock finish,
                                          DataFailedBlock failed);
  // The delete above for every entry (the empty content id).
  void deleAllFaoriteItems(DoneBlock finish, DataFailedBlock failed);
  // Sends the favourites check for the content id; `finish` gets whether it is a favourite
  // (NO when the reply's info.in is null or missing), `failed` the error. For no content id it
  // sends nothing and calls neither block.
  void isParagramInFavoriteListByContentID(const Text& contentID, std::function<void(bool isFavorite)> finish,
                                           DataFailedBlock failed);

  // Not read or filled by any operation.
  std::vector<std::shared_ptr<MediaItem>> mediaList;
};
