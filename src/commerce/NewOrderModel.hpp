#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/commerce/MyAddressModel.hpp"
#include "src/commerce/ShoopingInfoModel.hpp"
#include "src/commerce/WuLiuDetailModel.hpp"
#include "src/commerce/WuLiuModel.hpp"

// A goods order of the user: its lines, amounts (in fen), state, delivery address and
// tracking, and the rows it is drawn with. Fields without a note are carried from the reply and
// shown nowhere.
class NewOrderModel {
 public:
  // Row kinds, named by the cell that draws them, and their heights.
  static constexpr const char* kStateRow = "OrderTableViewCell1";
  static constexpr const char* kLineRow = "OrderTableViewCell2";
  static constexpr const char* kMoreRow = "OrderTableViewCell3";
  static constexpr const char* kTotalRow = "OrderTableViewCell4";
  static constexpr const char* kActionRow = "OrderTableViewCell5";
  static constexpr const char* kTitleRow = "OrderInfoTableViewCell1";
  // The height of a row kind; 0 for a name that is none of them.
  static int heightOfRow(const std::string& kind);

  // The state's text on the order list ("" for a code outside the table), and on the detail
  // screen's header ("已付款" for a code outside the table).
  static std::string stateText(int status);
  static std::string detailStateText(int status);

  // An order from one element of the reply's "result"; null for an element that is not a
  // dictionary with at least one key.
  static std::shared_ptr<NewOrderModel> fromReply(const fnd::Json& order);

  // The list layout (state, up to two lines, more, total, action): stores the row kinds,
  // heights and count and returns the count; an order of state 0 has no rows and keeps the
  // lists it had.
  int cellRowNumFromType();
  // 0 the list layout, 1 the confirmation layout (title, up to two lines, more, total); any
  // other value returns 0 and keeps the lists. The value is kept in showType.
  int cellRowNumFromShowType(int type);
  // Appends the height of the row kind to cellHeights.
  void cacluteCellHeight(const std::string& kind);

  int rownum = 0;
  int showType = 0;
  std::vector<std::shared_ptr<ShoopingInfoModel>> shoopingInfo;
  std::vector<std::shared_ptr<WuLiuModel>> wuliuInfos;  // tracking entries, in display order
  std::string orderNo;
  std::string accountCode;
  std::string source;
  int subCount = 0;
  int amount = 0;  // fen, freight included
  std::string productId;
  std::string contentId;
  std::string userId;
  std::string userName;
  std::string account;
  std::string prodNo;
  std::string prodName;
  std::string prodDesc;
  std::string prodPakNo;
  std::string prodPakName;
  std::string beginTime;
  std::string endTime;
  int status = 0;
  std::string orderSource;
  std::string remark;
  int discountAmount = 0;
  int realAmount = 0;
  std::string area;
  int plat = 0;
  std::string createTime;
  std::string lastUpdateTime;
  std::string billNo;
  std::string merCode;
  std::string merName;
  std::string bankBillNo;
  std::string CPID;
  std::string priceID;
  int contentScreenType = 0;
  std::string purchaseMode;
  int purchaseType = 0;
  int channelId = 0;
  std::string ternimalType;
  std::string promotionChannel;
  std::string couponCode;
  std::string couponAmount;  // fen, as text
  std::string acctAmount;
  std::string IP;
  std::string roamType;
  std::string reverse;
  std::string payTime;
  int isNeedReceipt = 0;
  fnd::Json wayBillInfo = nullptr;  // "wayBillNo": the waybill number
  int totalAmount = 0;              // fen
  std::shared_ptr<MyAddressModel> addressModel;
  fnd::Json commodities = nullptr;
  std::vector<int> cellHeights;
  std::vector<std::string> cellIdentifiters;
  std::shared_ptr<WuLiuDetailModel> wuLiuModel;

 private:
  // Replaces the row lists with these kinds and their heights.
  int layOut(std::vector<std::string> kinds);
  // The line rows and the more row of this order's lines.
  std::vector<std::string> lineRows() const;
};
