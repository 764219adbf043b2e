/*
 * Builds the parameters of the older news search and hands them to the service as plain text
 * pairs.
 */
#include "src/channel/ZiXunModel.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/channel/TheaterSearchCenter.hpp"
#include "src/service/ZEVO_API.hpp"

fnd::Json ZiXunModel::searchParams() const {
  fnd::Json params = fnd::Json::object();
  TheaterSearchCenter::addQueryPairs(params, requestPath());
  params["orderby"] = "playcount";
  TheaterSearchCenter::writeFixedParameters(params);
  // Written after the path's pairs and the fixed parameters, so page 1 replaces any pno they
  // brought.
  params["pno"] = "1";
  return params;
}

void ZiXunModel::searchData(ModelFinishBlock /*finish*/, ModelFailedBlock /*faild*/) {
  ServiceParams paras;
  for (const auto& [key, value] : searchParams().items()) paras[key] = value.get<std::string>();
  ZEVO_API::requsetWithFinishBlock([](const std::optional<std::string>&, const std::optional<ServiceError>&) {},
                                   TheaterSearchCenter::searchURL(), paras);
}
