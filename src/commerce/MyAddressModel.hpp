#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/DataCenterBlocks.hpp"
#include "src/datacenter/TWModel.hpp"

// A shipping address of the user, and the request model that lists, creates, updates and
// deletes the user's addresses on the service. Any instance sends the requests; the record sent
// is the one given. The default flag is the service's: it is sent and shown, never cleared on
// other records here.
//
// The list's finished block receives an AddressList (as the std::any of the base's block), in
// reply order, possibly empty; create, update and delete hand over the whole reply. A failure
// goes to the failed block, when given, and is then shown as a toast; the list shows the toast
// only when a failed block was given.
class MyAddressModel : public TWModel {
 public:
  using AddressList = std::vector<std::shared_ptr<MyAddressModel>>;

  static constexpr const char* kListFunction = "queryAddress";
  static constexpr const char* kCreateFunction = "createAddress";
  static constexpr const char* kUpdateFunction = "updateAddress";
  static constexpr const char* kDeleteFunction = "deleteAddress";

  std::string addressNo;
  std::int32_t userId = 0;
  std::string userName;
  std::string account;
  std::string provinceName;
  std::string cityName;
  std::string areaName;
  std::string address;
  std::string phone;
  bool isDefault = false;
  // Row kinds and heights (decimal text) for screens that show the record as rows.
  std::vector<std::string> cellIdentifier;
  std::vector<std::string> cellHeight;

  // A new record with this one's fields (not its requests).
  std::shared_ptr<MyAddressModel> copy() const;
  // Takes the other record's fields.
  void assignRecord(const MyAddressModel& other);

  std::int32_t showType() const { return showType_; }
  // 1 lays the record out as a title row and a receiver row; any other value is only kept.
  void setShowType(std::int32_t type);

  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  using TWModel::requestData;
  void addPersonInformationToServerWithAddressModel(const MyAddressModel& model, DataFinishedBlock finished,
                                                    DataFailedBlock failed);
  void updatePersonInfomationToServerWithAddressModel(const MyAddressModel& model, DataFinishedBlock finished,
                                                      DataFailedBlock failed);
  void deletePersonInfomationToServerWithPersonAddressNo(const std::string& addressNo, DataFinishedBlock finished,
                                                         DataFailedBlock failed);

  // The records of a list reply's address dictionaries, in order; other elements are skipped.
  static AddressList jiexishuju(const fnd::Json& list);

 private:
  std::int32_t showType_ = 0;
};
