#include "src/library/FavoriteModel.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"

void FavoriteModel::isParagramInFavoriteListByContentID(const std::optional<std::string>& contentID,
                                                        std::function<void(bool)> finish,
                                                        DataFailedBlock failed) {
  if (!contentID) return;
  std::string base =
      fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + "ac=action&";
  fnd::Json params = {{"f", kCheckFunction}, {"contentid", *contentID}};
  DataCenter::sharedDataCenter().requestDataByAPIWithParams(
      params, base,
      [finish](const fnd::Json& reply) {
        bool in = false;
        if (reply.is_object()) {
          auto info = reply.find("info");
          if (info != reply.end() && info->is_object()) {
            auto value = info->find("in");
            if (value != info->end()) {
              if (value->is_boolean())
                in = value->get<bool>();
              else if (value->is_number())
                in = value->get<double>() != 0;
              else if (value->is_string())
                in = std::atoi(value->get<std::string>().c_str()) != 0;
            }
          }
        }
        if (finish) finish(in);
      },
      [failed](const std::optional<ServiceError>& error) {
        if (failed) failed(error);
      });
}
