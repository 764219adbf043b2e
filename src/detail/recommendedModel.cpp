/*
 * Asks the shared data centre for the programmes related to one programme: the two ids are put
 * among otherwise fixed fields, and the reply or the error is passed on to the model's blocks.
 */
#include "src/detail/recommendedModel.hpp"

#include <any>

#include "src/datacenter/DataCenter.hpp"
#include "src/player/VideoPlayModel.hpp"

fnd::Json recommendedModel::params(const Text& contentId, const Text& productId) {
  return {{"f", "likeProgram"},
          {"pcode", "4"},
          {"contentid", contentId.value_or("")},
          {"productid", productId.value_or("")},
          {"lan", "1"},
          {"eggpain", "true"},
          {"orderby", "createtime"},
          {"otherAttrs", kOtherAttrs},
          {"pno", "1"},
          {"psize", "4"},
          {"ptype", "1"}};
}

void recommendedModel::requestDataWithContentID(const Text& contentId, const Text& productId) {
  // The blocks set when the request leaves receive its answer.
  DataCenter::sharedDataCenter().requestDataByAPIWithParams(
      params(contentId, productId), VideoPlayModel::requestURL(kGroup),
      [finish = modelFinishBlock()](const fnd::Json& reply) {
        // The reply is wrapped whole, so the receiver has to any_cast it to fnd::Json; without a
        // block the answer is dropped.
        if (finish) finish(std::any(reply));
      },
      [failed = modelFailedBlock()](const std::optional<ServiceError>& error) {
        if (failed) failed(error);
      });
}
