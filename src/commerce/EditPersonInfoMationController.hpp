#pragma once

#include <functional>
#include <memory>

#include "src/commerce/AddressFormController.hpp"

// "编辑地址": changes or deletes one of the list's addresses. The form edits a copy of the
// list's record; the list's record takes the changes only once the service accepted the
// update, so a failed save or a cancelled delete leaves the list showing what the service holds.
class EditPersonInfoMationController : public AddressFormController {
 public:
  static constexpr const char* kStoryboard = "EditPersonInformation";
  static constexpr const char* kClassName = "EditPersonInfoMationController";
  static constexpr const char* kTitle = "编辑地址";
  static constexpr const char* kDeleteImage = "add_bg@3x";
  static constexpr const char* kDeleteTitle = "删除地址";
  static constexpr const char* kDeleteQuestion = "确定要删除吗";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr int kDeleteAlertTag = 100;
  static constexpr double kLayerBottomGap = 125;
  // The record handed back (never filled), its row, and whether it was deleted.
  using ReloadBlock = std::function<void(const MyAddressModel&, int, bool)>;

  static std::shared_ptr<EditPersonInfoMationController> make();

  void viewDidLoad() override;
  // The list's record: the form works on a copy of it.
  void setModel(const std::shared_ptr<MyAddressModel>& record);
  void setIndex(int index) { index_ = index; }
  int index() const { return index_; }
  void reloadDataMyAddress(ReloadBlock block) { block_ = std::move(block); }
  const std::shared_ptr<MyAddressModel>& addressModel();

  // Asks whether to delete; "确定" sends the delete.
  void deleteAddress();

  const std::shared_ptr<ui::Label>& personAreaNameTF() const { return regionLabel_; }
  const std::shared_ptr<ui::TextField>& personNumberTF() const { return phoneField_; }
  const std::shared_ptr<PickView>& pickView() const { return picker_; }
  std::shared_ptr<ui::Button> deleteButton;

  double heightForHeaderInSection(ui::TableView&, int section) override;

 protected:
  void send() override;
  double layerBottomGap() const override { return kLayerBottomGap; }
  std::vector<std::shared_ptr<ui::Button>> buttons() const override { return {bottomButton, deleteButton}; }

 private:
  void sendDelete();
  // What runs when the service accepted the change: the form, if still there, closes, and the
  // list is told.
  std::function<void()> finisher(bool deleted);
  DataFailedBlock failer();

  std::shared_ptr<MyAddressModel> original_;
  std::shared_ptr<MyAddressModel> addressModel_;
  int index_ = 0;
  ReloadBlock block_;
};
