/*
 * Maps an order object of the service onto NewOrderModel and plans the table rows that show it.
 * fromReply walks the object's keys once and finds the target field in one of three tables of
 * member pointers, split by value type, so a new plain field needs just a table entry. The two
 * cellRowNum methods choose the kinds of rows and pass them to layOut, which stores kinds, heights
 * and count together. The texts for a status come from one table with separate wordings for list
 * and detail.
 */
#include "src/commerce/NewOrderModel.hpp"

#include <map>
#include <utility>

#include "src/commerce/CommerceRequest.hpp"
#include "src/model/RecordValue.hpp"

namespace {

using TextField = std::string NewOrderModel::*;
using IntegerField = int NewOrderModel::*;
using JsonField = fnd::Json NewOrderModel::*;

// The order's keys that fill a field of the same name.
const std::map<std::string, TextField, std::less<>>& textFields() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::map<std::string, TextField, std::less<>> fields = {
      {"orderNo", &NewOrderModel::orderNo},
      {"accountCode", &NewOrderModel::accountCode},
      {"source", &NewOrderModel::source},
      {"productId", &NewOrderModel::productId},
      {"contentId", &NewOrderModel::contentId},
      {"userId", &NewOrderModel::userId},
      {"userName", &NewOrderModel::userName},
      {"account", &NewOrderModel::account},
      {"prodNo", &NewOrderModel::prodNo},
      {"prodName", &NewOrderModel::prodName},
      {"prodDesc", &NewOrderModel::prodDesc},
      {"prodPakNo", &NewOrderModel::prodPakNo},
      {"prodPakName", &NewOrderModel::prodPakName},
      {"beginTime", &NewOrderModel::beginTime},
      {"endTime", &NewOrderModel::endTime},
      {"orderSource", &NewOrderModel::orderSource},
      {"remark", &NewOrderModel::remark},
      {"area", &NewOrderModel::area},
      {"createTime", &NewOrderModel::createTime},
      {"lastUpdateTime", &NewOrderModel::lastUpdateTime},
      {"billNo", &NewOrderModel::billNo},
      {"merCode", &NewOrderModel::merCode},
      {"merName", &NewOrderModel::merName},
      {"bankBillNo", &NewOrderModel::bankBillNo},
      {"CPID", &NewOrderModel::CPID},
      {"priceID", &NewOrderModel::priceID},
      {"purchaseMode", &NewOrderModel::purchaseMode},
      {"ternimalType", &NewOrderModel::ternimalType},
      {"promotionChannel", &NewOrderModel::promotionChannel},
      {"couponCode", &NewOrderModel::couponCode},
      {"couponAmount", &NewOrderModel::couponAmount},
      {"acctAmount", &NewOrderModel::acctAmount},
      {"IP", &NewOrderModel::IP},
      {"roamType", &NewOrderModel::roamType},
      {"reverse", &NewOrderModel::reverse},
      {"payTime", &NewOrderModel::payTime},
  };
  return fields;
}

// A key belongs in one table only: fromReply asks the text table first, so a number listed there
// as well would not reach this one.
const std::map<std::string, IntegerField, std::less<>>& integerFields() {
  static const std::map<std::string, IntegerField, std::less<>> fields = {
      {"status", &NewOrderModel::status},
      {"subCount", &NewOrderModel::subCount},
      {"amount", &NewOrderModel::amount},
      {"discountAmount", &NewOrderModel::discountAmount},
      {"realAmount", &NewOrderModel::realAmount},
      {"plat", &NewOrderModel::plat},
      {"contentScreenType", &NewOrderModel::contentScreenType},
      {"purchaseType", &NewOrderModel::purchaseType},
      {"channelId", &NewOrderModel::channelId},
      {"isNeedReceipt", &NewOrderModel::isNeedReceipt},
      {"totalAmount", &NewOrderModel::totalAmount},
  };
  return fields;
}

// These values are copied as they come, without conversion, so a reader must check their shape
// itself.
const std::map<std::string, JsonField, std::less<>>& valueFields() {
  static const std::map<std::string, JsonField, std::less<>> fields = {
      {"wayBillInfo", &NewOrderModel::wayBillInfo},
      {"commodities", &NewOrderModel::commodities},
  };
  return fields;
}

// The delivery address written into the order's own keys.
std::shared_ptr<MyAddressModel> orderAddress(const fnd::Json& order) {
  using commerce_request::text;
  // The recipient's name comes from "anUserName" and is separate from the order's own "userName",
  // which fills a field of the order.
  auto model = std::make_shared<MyAddressModel>();
  model->addressNo = text(order, "addressNo");
  model->userName = text(order, "anUserName");
  // Some orders write the province's key with a leading blank.
  model->provinceName =
      order.contains("anProvinceName") ? text(order, "anProvinceName") : text(order, " anProvinceName");
  model->cityName = text(order, "anCityName");
  model->areaName = text(order, "anAreaName");
  model->address = text(order, "anAddress");
  model->phone = text(order, "anPhone");
  return model;
}

// Two wordings of one status: the short one for lists, the longer one for the order's own page.
struct StateTexts {
  const char* list;
  const char* detail;
};

// Several statuses share a detail text: 4 and 5 read "待发货" and "已发货" in the list, but both read
// "已付款" in detail.
const std::map<int, StateTexts>& stateTable() {
  static const std::map<int, StateTexts> table = {
      {1, {"待支付", "订单待支付"}},        {2, {"支付成功", "订单支付成功"}},
      {3, {"支付失败", "订单支付失败"}},    {4, {"待发货", "已付款"}},
      {5, {"已发货", "已付款"}},            {9, {"已关闭", "订单已关闭"}},
      {20, {"退款请求", "已付款"}},         {29, {"退款审核失败", "订单退款申请失败"}},
      {30, {"退款审核成功", "订单退款申请成功"}}, {31, {"退款成功", "退款成功"}},
  };
  return table;
}

}  // namespace

// Gives 0 for a kind that is not in the table, so a new kind of row needs an entry here to be
// visible.
int NewOrderModel::heightOfRow(const std::string& kind) {
  static const std::map<std::string, int, std::less<>> heights = {
      {kStateRow, 44}, {kLineRow, 89}, {kMoreRow, 44}, {kTotalRow, 44}, {kActionRow, 53}, {kTitleRow, 44}};
  auto it = heights.find(kind);
  return it == heights.end() ? 0 : it->second;
}

std::string NewOrderModel::stateText(int status) {
  auto it = stateTable().find(status);
  return it == stateTable().end() ? "" : it->second.list;
}

// Unlike stateText, an unknown status still gets a text: for 7 the list shows nothing and the
// detail "已付款".
std::string NewOrderModel::detailStateText(int status) {
  auto it = stateTable().find(status);
  return it == stateTable().end() ? "已付款" : it->second.detail;
}

// Gives null for a value that is not a dictionary, so that callers can skip it. Keys found in no
// table are ignored.
std::shared_ptr<NewOrderModel> NewOrderModel::fromReply(const fnd::Json& order) {
  if (!record::isDictionary(order)) return nullptr;
  auto model = std::make_shared<NewOrderModel>();
  // The address is gathered from several keys at once, so it is built outside the loop, and only
  // for an order that names an address number.
  if (!record::at(order, "addressNo").is_null()) model->addressModel = orderAddress(order);
  for (const auto& [key, value] : order.items()) {
    // A null value leaves the field at its default instead of overwriting it with converted text.
    if (value.is_null()) continue;
    // The goods lines become models of their own, in the reply's order; elements that are not
    // objects are dropped. lineRows counts these models.
    if (key == "commodityInfo") {
      if (value.is_array())
        for (const auto& line : value)
          if (line.is_object()) model->shoopingInfo.push_back(ShoopingInfoModel::fromReply(line));
    } else if (auto text = textFields().find(key); text != textFields().end()) {
      (*model).*(text->second) = commerce_request::text(order, key.c_str());
    } else if (auto integer = integerFields().find(key); integer != integerFields().end()) {
      (*model).*(integer->second) = commerce_request::integer(order, key.c_str());
    } else if (auto other = valueFields().find(key); other != valueFields().end()) {
      (*model).*(other->second) = value;
    }
  }
  return model;
}

// Shows at most two goods lines and stands one more-row in for the rest: no lines give no rows,
// two give two line rows, and five give two line rows and the more-row.
std::vector<std::string> NewOrderModel::lineRows() const {
  const std::size_t lines = shoopingInfo.size();
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < lines && i < 2; ++i) rows.push_back(kLineRow);
  if (lines > 2) rows.push_back(kMoreRow);
  return rows;
}

int NewOrderModel::layOut(std::vector<std::string> kinds) {
  cellIdentifiters = std::move(kinds);
  // Cleared first because the loop appends. Afterwards the height at an index belongs to the kind
  // at the same index, even when an order is laid out again.
  cellHeights.clear();
  for (const auto& kind : cellIdentifiters) cacluteCellHeight(kind);
  rownum = static_cast<int>(cellIdentifiters.size());
  return rownum;
}

// An order of status 1 with three goods lines gets state, line, line, more, total and action: six
// rows of 44 + 89 + 89 + 44 + 44 + 53 = 363 pt. Status 0 gets no rows.
int NewOrderModel::cellRowNumFromType() {
  if (status == 0) return 0;
  std::vector<std::string> kinds{kStateRow};
  for (auto& row : lineRows()) kinds.push_back(row);
  kinds.push_back(kTotalRow);
  kinds.push_back(kActionRow);
  return layOut(std::move(kinds));
}

// Type 0 is the layout with state and action rows. Type 1 opens with a title row and has no action
// row: two goods lines give four rows of 44 + 89 + 89 + 44 = 266 pt. Other types give 0.
int NewOrderModel::cellRowNumFromShowType(int type) {
  showType = type;
  if (type == 0) return cellRowNumFromType();
  if (type != 1) return 0;
  std::vector<std::string> kinds{kTitleRow};
  for (auto& row : lineRows()) kinds.push_back(row);
  kinds.push_back(kTotalRow);
  return layOut(std::move(kinds));
}

// Appends one height, so it must be called once for each kind, in row order, on a list that layOut
// has emptied.
void NewOrderModel::cacluteCellHeight(const std::string& kind) {
  cellHeights.push_back(heightOfRow(kind));
}
