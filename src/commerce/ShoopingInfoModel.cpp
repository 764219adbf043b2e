/*
 * Turns one JSON element of an order's goods into a model object, moving the service's keys to the
 * model's own field names.
 */
#include "src/commerce/ShoopingInfoModel.hpp"

#include "src/commerce/CommerceRequest.hpp"

std::shared_ptr<ShoopingInfoModel> ShoopingInfoModel::fromReply(const fnd::Json& line) {
  using commerce_request::text;
  auto model = std::make_shared<ShoopingInfoModel>();
  model->prodNo = text(line, "categoryId");
  model->prodName = text(line, "commodityName");
  model->prodDesc = text(line, "description");
  model->prodPic = text(line, "picPath");
  model->prodCount = commerce_request::integer(line, "count");
  model->otherInfo = text(line, "ext");
  // Stays in whole fen, so no rounding enters here.
  model->price = commerce_request::integer(line, "price");
  return model;
}
