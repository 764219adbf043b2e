#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Switch.hpp"
#include "platform/ui/TableViewController.hpp"
#include "platform/ui/TextField.hpp"
#include "src/commerce/MyAddressModel.hpp"
#include "src/commerce/PickView.hpp"
#include "src/commerce/pickViewDelegate.hpp"

// What the new-address and the edit form share: the rows (name, region, street, phone in
// section 0, the default switch, the buttons), the region picker over a dimming layer, the
// layer that ends editing, and the checks before a save. The region row is row 1 of section 0;
// its text is empty until a region is chosen.
class AddressFormController : public ui::TableViewController, public pickViewDelegate {
 public:
  static constexpr const char* kPhoneNotice = "请输入有效的手机号码";
  static constexpr const char* kIncompleteMessage = "请把信息补充完整";
  static constexpr const char* kOkTitle = "确定";
  static constexpr const char* kSaveImage = "save_btn";
  static constexpr const char* kSaveTitle = "保存";
  static constexpr double kPickerHeight = 220;
  static constexpr double kPickerRise = 200;
  static constexpr double kPickerDuration = 0.25;
  static constexpr int kRegionRow = 1;

  AddressFormController() : ui::TableViewController(ui::TableViewStyle::Grouped) {}

  void viewDidLoad() override;

  // The record the form fills; a form given none makes an empty one.
  const std::shared_ptr<MyAddressModel>& model();

  void setTitleWithFristString(const std::string& first, const std::string& second,
                               const std::string& third) override;

  // Checks the phone, then that every row is filled; shows the notice or the alert and answers
  // false when one fails.
  bool checkInput();
  // Saves when the input passes the checks (the forms' own step).
  void save();
  // Opens the region picker for the record, as a tap on the region row does.
  void openRegionPicker();
  // Slides the picker away and removes it with its layer.
  void closeRegionPicker();
  // Ends the editing of the three fields and takes the editing layer away.
  void endFieldEditing();
  // A save or a delete is on its way: further taps on the buttons wait for its answer.
  bool isSending() const { return sending_; }

  int numberOfSectionsInTableView(ui::TableView&) override;
  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  std::shared_ptr<ui::TextField> personNameTF, personAddressTF;
  std::shared_ptr<ui::Switch> addressSwitch;
  std::shared_ptr<ui::Button> bottomButton;
  std::shared_ptr<ui::Control> screenView, backGroundControl;

 protected:
  // The region row's text and the phone field, under each form's own names.
  std::shared_ptr<ui::Label> regionLabel_;
  std::shared_ptr<ui::TextField> phoneField_;
  std::shared_ptr<PickView> picker_;
  std::shared_ptr<MyAddressModel> model_;
  bool sending_ = false;

  // The form's own step once the checks passed.
  virtual void send() = 0;
  // How much of the screen's bottom the dimming layer leaves free.
  virtual double layerBottomGap() const { return 0; }
  // The buttons' rows after the switch's section.
  virtual std::vector<std::shared_ptr<ui::Button>> buttons() const { return {bottomButton}; }
  // The region row's text for the record's three names.
  static std::string regionText(const MyAddressModel& model);
  // The fields' texts into the record.
  void takeFields();
  void showRegion();
  void popAnimated();
  // A button of a button row, calling `action` on the form.
  std::shared_ptr<ui::Button> makeButton(const char* image, const char* title,
                                         std::function<void(AddressFormController&)> action);

 private:
  void buildRows();
  void prepareField(const std::shared_ptr<ui::TextField>& field);
  void fieldBeganEditing();
  void fieldEndedEditing();
  ui::ViewRef overlayHost();

  std::vector<std::vector<std::shared_ptr<ui::TableViewCell>>> rows_;
  std::shared_ptr<ui::Label> regionHint_;
};
