/*
 * Turns each favourites operation into requests through library_request and list replies into
 * MediaItem objects. A merged page asks for content type 1 and then 3, each through the
 * single-type call, which sets live entries apart and has LiveViewModel look up their current
 * programmes before it delivers. The blocks capture copies of what they need and not the instance,
 * so the follow-up requests can start from temporary FavoriteModel objects.
 */
#include "src/library/FavoriteModel.hpp"

#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/library/LibraryRequest.hpp"
#include "src/live/LiveViewModel.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/RecordValue.hpp"

namespace {

// Accepts the flag as a boolean, a number or text. For numbers 0 is false and anything else, such
// as 1 or 2, is true; an array or an object counts as false.
bool favInValue(const fnd::Json& reply) {
  const fnd::Json& value = record::at(record::at(reply, "info"), "in");
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  if (value.is_string()) return record::flagValue(value.get<std::string>());
  return false;
}

}  // namespace

void FavoriteModel::addFavoriteToServerWithContentId(const Text& contentId, long type, DoneBlock finish,
                                                     DataFailedBlock failed) {
  if (!contentId) return;
  library_request::send(
      {{"f", kAddFunction},
       {"contentid", *contentId},
       {"pcode", "4"},
       {"contentType", library_request::contentTypeOfPlayType(type)}},
      [finish = std::move(finish)](const fnd::Json&) {
        if (finish) finish();
      },
      std::move(failed));
}

void FavoriteModel::getSingeTypeFavoriteListByPage(int page, int contentType, ListBlock finish,
                                                   DataFailedBlock faild) {
  library_request::send(
      {{"f", kListFunction},
       {"pcode", "4"},
       {"contentType", std::to_string(contentType)},
       {"pno", std::to_string(page)},
       {"psize", "10"},
       {"plat", "32"},
       {"otherAttrs", kListAttrs}},
      [finish](const fnd::Json& reply) {
        const fnd::Json& data = record::at(record::at(reply, "info"), "data");
        // The deliver block below is copied for success and failure; through the shared pointer
        // the copies use one list of the other entries.
        auto others = std::make_shared<ItemList>();
        ItemList live;
        if (data.is_array()) {
          for (const auto& element : data) {
            auto item = std::make_shared<MediaItem>();
            item->setupWithDictionary(element);
            (item->forLive() ? live : *others).push_back(item);
          }
        }
        // Without live entries there is no programme to look up, so the page is delivered at once
        // and no second request is made.
        if (live.empty()) {
          if (finish) finish(*others);
          return;
        }
        std::string ids;
        for (const auto& item : live) {
          // An entry without a live id is left out of the query but stays in live, so it is still
          // delivered. Ids "12", none and "15" give "12,15".
          if (!record::nonEmpty(item->liveId())) continue;
          if (!ids.empty()) ids += ",";
          ids += *item->liveId();
        }
        // Live entries follow the others; when their programme on air cannot be had they come
        // as the list gave them, so that the caller still hears back once.
        auto deliver = [others, live, finish] {
          ItemList all = *others;
          all.insert(all.end(), live.begin(), live.end());
          if (finish) finish(all);
        };
        // Success and failure both end in deliver. It ignores the list handed to the success block
        // and uses its captured pointers, which refer to the same items as those passed in here,
        // so changes made to these items show in the result.
        LiveViewModel().requestCurrentLiveParamByLiveID(
            ids, live, [deliver](const LiveViewModel::ItemList&) { deliver(); }, deliver);
      },
      [faild](const std::optional<ServiceError>& error) {
        if (faild) faild(error);
        NSErrorBpExtension::makeToast(error);
      });
}

void FavoriteModel::getFavoriteListByPage(int page, ListBlock finish, DataFailedBlock faild) {
  getSingeTypeFavoriteListByPage(
      page, 1,
      [page, finish, faild](const ItemList& onDemand) {
        ItemList first = onDemand;
        // From page 2 the first on-demand entry is dropped: ten entries become nine. The empty
        // check is needed because erasing begin() of an empty vector is undefined.
        if (page > 1 && !first.empty()) first.erase(first.begin());
        FavoriteModel().getSingeTypeFavoriteListByPage(
            page, 3,
            [first, finish](const ItemList& live) {
              ItemList all = first;
              all.insert(all.end(), live.begin(), live.end());
              if (finish) finish(all);
            },
            [first, finish](const std::optional<ServiceError>&) {
              // The live error does not reach the caller's failure block; the on-demand part
              // counts as success. The single-type call still shows its toast.
              if (finish) finish(first);
            });
      },
      [page, finish, faild](const std::optional<ServiceError>&) {
        // The live list alone becomes the result here. faild is handed on unchanged, so it hears
        // only of the second failure, while each failed call shows a toast of its own.
        FavoriteModel().getSingeTypeFavoriteListByPage(
            page, 3,
            [finish](const ItemList& live) {
              if (finish) finish(live);
            },
            faild);
      });
}

void FavoriteModel::deleSingleFaoriteItemWithContentId(const Text& contentId, long /*type*/, DoneBlock finish,
                                                       DataFailedBlock failed) {
  if (!contentId) return;
  library_request::sendForEveryContentType({{"f", kDeleteFunction}, {"contentid", *contentId}, {"pcode", "4"}},
                                           std::move(finish), std::move(failed));
}

void FavoriteModel::deleAllFaoriteItems(DoneBlock finish, DataFailedBlock failed) {
  // An empty string is still a present content id, so it passes the check that stops an absent
  // one. The 1 only fills the unused type parameter.
  deleSingleFaoriteItemWithContentId(std::string(), 1, std::move(finish), std::move(failed));
}

void FavoriteModel::isParagramInFavoriteListByContentID(const Text& contentID,
                                                        std::function<void(bool)> finish,
                                                        DataFailedBlock failed) {
  if (!contentID) return;
  library_request::send(
      {{"f", kCheckFunction}, {"contentid", *contentID}},
      [finish = std::move(finish)](const fnd::Json& reply) {
        if (finish) finish(favInValue(reply));
      },
      std::move(failed));
}
