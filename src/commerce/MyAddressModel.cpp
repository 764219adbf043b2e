/*
 * Turns address records into service requests and list replies back into records. The four request
 * methods build their fields and give them to commerce_request::send together with a failure block
 * from addressFailure. Only requestData interprets its reply, through jiexishuju; the other three
 * pass their finished block on untouched. Create and update read the record they are given, not
 * the instance they are called on.
 */
#include "src/commerce/MyAddressModel.hpp"

#include "src/commerce/CommerceRequest.hpp"
#include "src/model/RecordValue.hpp"

namespace {

// The failed path of every address call: log, hand on, then the toast when `toast` says so.
DataFailedBlock addressFailure(const char* function, DataFailedBlock failed, bool toastWithoutBlock) {
  // `function` is kept as a bare pointer until the answer comes, so it must outlive the request;
  // the callers pass the class's constant names. The toast comes after the failed block has run.
  // Only the list passes false for toastWithoutBlock, so a failed list load without a block is
  // just logged.
  return [function, failed = std::move(failed), toastWithoutBlock](const std::optional<ServiceError>& error) {
    commerce_request::logFailure(function, error);
    if (failed) failed(error);
    if (failed || toastWithoutBlock) commerce_request::toast(error);
  };
}

const char* flagText(bool flag) {
  return flag ? "1" : "0";
}

}  // namespace

// The strings and row lists are copied by value, so changing the copy leaves this record as it
// was. What gets copied is decided by assignRecord alone.
std::shared_ptr<MyAddressModel> MyAddressModel::copy() const {
  auto record = std::make_shared<MyAddressModel>();
  record->assignRecord(*this);
  return record;
}

// A field added to the class must be added here too, or copy() will leave it at its default.
void MyAddressModel::assignRecord(const MyAddressModel& other) {
  addressNo = other.addressNo;
  userId = other.userId;
  userName = other.userName;
  account = other.account;
  provinceName = other.provinceName;
  cityName = other.cityName;
  areaName = other.areaName;
  address = other.address;
  phone = other.phone;
  isDefault = other.isDefault;
  cellIdentifier = other.cellIdentifier;
  cellHeight = other.cellHeight;
  // Written directly rather than through setShowType, which for 1 would replace the row lists just
  // copied with the standard pair.
  showType_ = other.showType_;
}

// The two lists are parallel: entry i of cellHeight belongs to entry i of cellIdentifier. Going
// from 1 to 2 changes showType_ only; the two rows stay listed.
void MyAddressModel::setShowType(std::int32_t type) {
  showType_ = type;
  if (type != 1) return;
  cellIdentifier = {"OrderInfoTableViewCell1", "WuLiuInfoTableViewCell1"};
  cellHeight = {"44", "80"};
}

// Asks for one page of at most 100 addresses and never for a second one.
void MyAddressModel::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  commerce_request::send(
      {{"f", kListFunction}, {"clienttype", "5"}, {"page", "1"}, {"pageSize", "100"}},
      [finish = std::move(finish)](const fnd::Json& reply) {
        // A reply with nothing in it lists no address; the screens then stop waiting.
        const fnd::Json& result = record::at(record::at(reply, "info"), "result");
        // The list travels as a std::any, so the receiver has to cast to exactly AddressList; any
        // other type yields null there.
        if (finish) finish(jiexishuju(result));
      },
      addressFailure(kListFunction, std::move(faild), false));
}

void MyAddressModel::addPersonInformationToServerWithAddressModel(const MyAddressModel& model,
                                                                  DataFinishedBlock finished,
                                                                  DataFailedBlock failed) {
  // No addressNo is sent, as the record is new. The area name goes out under both "area" and
  // "areaName". The keys "username" and "isdefault" are lower case here, while jiexishuju reads
  // "userName" and "isDefault".
  commerce_request::send({{"f", kCreateFunction},
                          {"provinceName", model.provinceName},
                          {"cityName", model.cityName},
                          {"address", model.address},
                          {"area", model.areaName},
                          {"phone", model.phone},
                          {"areaName", model.areaName},
                          {"username", model.userName},
                          {"isdefault", flagText(model.isDefault)}},
                         std::move(finished), addressFailure(kCreateFunction, std::move(failed), true));
}

void MyAddressModel::updatePersonInfomationToServerWithAddressModel(const MyAddressModel& model,
                                                                    DataFinishedBlock finished,
                                                                    DataFailedBlock failed) {
  // Unlike create, this sends addressNo, which tells the service which address to change, and the
  // area only as "areaName".
  commerce_request::send({{"f", kUpdateFunction},
                          {"areaName", model.areaName},
                          {"provinceName", model.provinceName},
                          {"cityName", model.cityName},
                          {"address", model.address},
                          {"phone", model.phone},
                          {"username", model.userName},
                          {"addressNo", model.addressNo},
                          {"isdefault", flagText(model.isDefault)}},
                         std::move(finished), addressFailure(kUpdateFunction, std::move(failed), true));
}

void MyAddressModel::deletePersonInfomationToServerWithPersonAddressNo(const std::string& addressNo,
                                                                       DataFinishedBlock finished,
                                                                       DataFailedBlock failed) {
  commerce_request::send({{"f", kDeleteFunction}, {"addressNo", addressNo}}, std::move(finished),
                         addressFailure(kDeleteFunction, std::move(failed), true));
}

MyAddressModel::AddressList MyAddressModel::jiexishuju(const fnd::Json& list) {
  using commerce_request::text;
  AddressList records;
  // Null or any other non-array value gives an empty list, so a reply without a result still
  // reaches the finish block.
  if (!list.is_array()) return records;
  for (const auto& element : list) {
    // A list holding an object, a number and an object gives two records, so positions in the
    // result can differ from those in the reply.
    if (!element.is_object()) continue;
    auto model = std::make_shared<MyAddressModel>();
    model->addressNo = text(element, "addressNo");
    model->userId = commerce_request::integer(element, "userId");
    model->userName = text(element, "userName");
    model->account = text(element, "account");
    // Some replies write the province's key with a leading blank.
    model->provinceName = record::at(element, "provinceName").is_null() ? text(element, " provinceName")
                                                                        : text(element, "provinceName");
    model->cityName = text(element, "cityName");
    model->areaName = text(element, "areaName");
    model->address = text(element, "address");
    model->phone = text(element, "phone");
    model->isDefault = record::flag(element, "isDefault");
    records.push_back(std::move(model));
  }
  return records;
}
