/*
 * Builds the address form's rows once, keeps them for the life of the form and answers the table
 * from them. The typed texts stay in their fields until takeFields copies them, while the region
 * names and the default switch go into the record at once. A tap on the region row slides a picker
 * in over a dimming layer, and its choice returns through setTitleWithFristString. A save passes
 * the sending flag and checkInput before the subclass's send runs. The fields and labels exist
 * only after viewDidLoad, so nothing that reads them may run earlier.
 */
#include "src/commerce/AddressFormController.hpp"

#include "platform/ui/AlertView.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Screen.hpp"
#include "src/commerce/AddPersonAddressCell.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/support/NSStringRegular.hpp"

namespace {

const ui::Color kFormBackground = ui::Color::rgba(227 / 255.0, 227 / 255.0, 227 / 255.0);
const ui::Color kHintColor = ui::Color::fromWhite(0.7);
constexpr const char* kRegionHint = "所在地区";
constexpr double kFieldRowHeight = 54;
constexpr double kButtonRowHeight = 64;

// Both backgrounds are cleared so that the grey of the table shows around the button.
std::shared_ptr<ui::TableViewCell> plainRow() {
  auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
  cell->setBackgroundColor(ui::Color::clear());
  cell->contentView()->setBackgroundColor(ui::Color::clear());
  return cell;
}

}  // namespace

// The record is made on first use, so a subclass that sets model_ beforehand keeps its own.
const std::shared_ptr<MyAddressModel>& AddressFormController::model() {
  if (!model_) model_ = std::make_shared<MyAddressModel>();
  return model_;
}

// Three empty names would still give four spaces, a text that is not empty, so showRegion calls
// this only once a name is set.
std::string AddressFormController::regionText(const MyAddressModel& model) {
  return model.provinceName + "  " + model.cityName + "  " + model.areaName;
}

void AddressFormController::viewDidLoad() {
  ui::TableViewController::viewDidLoad();
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this);
  auto table = tableView();
  table->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  table->setBackgroundColor(kFormBackground);
  buildRows();
}

// The form owns the button and the button owns its handler, so the handler holds the form weakly;
// a strong pointer would keep both alive for good. A tap after the form is gone does nothing.
std::shared_ptr<ui::Button> AddressFormController::makeButton(const char* image, const char* title,
                                                              std::function<void(AddressFormController&)> action) {
  auto button = std::make_shared<ui::Button>();
  button->setBackgroundImage(ui::Image::named(image));
  button->setBackgroundColor(ui::Color::rgba(0.89, 0.19, 0.24));
  button->layer().cornerRadius = 5;
  // Without clipping, the background image would cover the rounded corners.
  button->setClipsToBounds(true);
  button->setTitle(title);
  button->setTitleColor(ui::Color::white());
  button->titleLabel()->setFont(ui::Font::boldSystem(16));
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  button->addTarget(ui::ControlEvent::TouchUpInside, [weak, action](ui::Control&) {
    if (auto self = std::static_pointer_cast<AddressFormController>(weak.lock())) action(*self);
  });
  return button;
}

// Ties a field to the editing layer: beginning to edit puts the layer up, ending takes it away.
// The callbacks hold the form weakly, because the form owns the fields that store them.
void AddressFormController::prepareField(const std::shared_ptr<ui::TextField>& field) {
  field->returnKeyType = ui::ReturnKeyType::Done;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<AddressFormController>(weak.lock()); };
  field->didBeginEditing = [self] {
    if (auto form = self()) form->fieldBeganEditing();
  };
  field->didEndEditing = [self] {
    if (auto form = self()) form->fieldEndedEditing();
  };
  // The field stores this callback itself, so a strong pointer to it would be a cycle.
  std::weak_ptr<ui::View> weakField = field;
  field->shouldReturn = [weakField] {
    if (auto f = weakField.lock()) f->resignFirstResponder();
    return true;
  };
}

// Makes every row up front and files it by section and row. weak_from_this is used on the way, so
// the form must already be held by a shared pointer.
void AddressFormController::buildRows() {
  auto fieldRow = [&](const char* placeholder) {
    // The field is used right after the cell is made, so the cell's setUp has to have run by then.
    auto cell = ui::make<AddPersonAddressCell>(ui::TableViewCellStyle::Default, "");
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->AddtextFiled->setPlaceholder(placeholder);
    prepareField(cell->AddtextFiled);
    return cell;
  };
  auto nameRow = fieldRow("收货人姓名");
  personNameTF = nameRow->AddtextFiled;
  auto streetRow = fieldRow("详细地址（街道、门牌号）");
  personAddressTF = streetRow->AddtextFiled;
  auto phoneRow = fieldRow("手机号码");
  phoneField_ = phoneRow->AddtextFiled;
  phoneField_->keyboardType = ui::KeyboardType::NumberPad;

  // The region row: a field row whose field stays hidden, with the chosen names over it.
  auto regionRow = ui::make<AddPersonAddressCell>(ui::TableViewCellStyle::Default, "");
  // The hidden field only lends its frame to the two labels, which lines the region up with the
  // other rows.
  regionRow->AddtextFiled->setHidden(true);
  regionRow->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  const ui::Rect inside = regionRow->AddtextFiled->frame();
  regionLabel_ = std::make_shared<ui::Label>(inside);
  regionLabel_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  regionLabel_->setFont(ui::Font::system(15));
  regionHint_ = std::make_shared<ui::Label>(inside);
  regionHint_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  regionHint_->setFont(ui::Font::system(15));
  regionHint_->setTextColor(kHintColor);
  regionHint_->setText(kRegionHint);
  // Hint and names share one frame, so showRegion must hide the hint whenever names are shown.
  regionRow->contentView()->addSubview(regionHint_);
  regionRow->contentView()->addSubview(regionLabel_);
  for (auto& cell : {std::static_pointer_cast<ui::TableViewCell>(nameRow), std::static_pointer_cast<ui::TableViewCell>(streetRow),
                     std::static_pointer_cast<ui::TableViewCell>(phoneRow), std::static_pointer_cast<ui::TableViewCell>(regionRow)})
    cell->setBackgroundColor(ui::Color::white());

  auto switchRow = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
  switchRow->selectionStyle = ui::TableViewCellSelectionStyle::None;
  switchRow->textLabel()->setText("设为默认地址");
  switchRow->textLabel()->setFont(ui::Font::system(15));
  addressSwitch = std::make_shared<ui::Switch>();
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  addressSwitch->addTarget(ui::ControlEvent::ValueChanged, [weak](ui::Control& control) {
    auto self = std::static_pointer_cast<AddressFormController>(weak.lock());
    // The switch writes to the record at each change; takeFields does not read it.
    if (self) self->model()->isDefault = static_cast<ui::Switch&>(control).isOn();
  });
  switchRow->setAccessoryView(addressSwitch);

  // The default buttons() returns bottomButton, so it has to exist before the loop below asks for
  // the buttons.
  bottomButton = makeButton(kSaveImage, kSaveTitle, [](AddressFormController& form) { form.save(); });
  // The region row must stay second in its section to match kRegionRow, which
  // didSelectRowAtIndexPath compares with.
  rows_ = {{nameRow, regionRow, streetRow, phoneRow}, {switchRow}};
  for (const auto& button : buttons()) {
    auto row = plainRow();
    row->selectionStyle = ui::TableViewCellSelectionStyle::None;
    button->setFrame({16, 10, row->contentView()->bounds().size.width - 32, 44});
    button->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
    row->contentView()->addSubview(button);
    // Each button gets a section of its own: with one button the form has three sections, with two
    // it has four.
    rows_.push_back({row});
  }
}

// Brings the region row in line with the record. One name that is not empty is enough to count as
// chosen. Call it after each change of the three names, since checkInput looks at the label and
// not at the record.
void AddressFormController::showRegion() {
  const auto& record = *model();
  const bool chosen = !record.provinceName.empty() || !record.cityName.empty() || !record.areaName.empty();
  // Before a region is chosen the row's text stays empty, so the check sees the row as unfilled.
  regionLabel_->setText(chosen ? regionText(record) : std::string());
  regionHint_->setHidden(chosen);
}

// The picker's answer: the three names replace the record's old ones at once, before any save.
void AddressFormController::setTitleWithFristString(const std::string& first, const std::string& second,
                                                    const std::string& third) {
  auto& record = *model();
  record.provinceName = first;
  record.cityName = second;
  record.areaName = third;
  showRegion();
}

// Copies only the three typed texts; the region and the default flag are in the record already.
void AddressFormController::takeFields() {
  auto& record = *model();
  record.userName = personNameTF->text();
  record.address = personAddressTF->text();
  record.phone = phoneField_->text();
}

// The phone is tested first, so a form with a bad number and an empty name shows only the phone
// notice. The texts are not trimmed here, so a name of blanks counts as filled.
bool AddressFormController::checkInput() {
  if (!NSStringRegular::isNumber(phoneField_->text())) {
    ZEVOAlertView::showZVHudWithBody(kPhoneNotice, 5, 1.0);
    return false;
  }
  if (regionLabel_->text().empty() || personNameTF->text().empty() || personAddressTF->text().empty() ||
      phoneField_->text().empty()) {
    ui::AlertView::make("", kIncompleteMessage, kOkTitle)->show();
    return false;
  }
  return true;
}

// Nothing in this class raises sending_; the step that sends has to set it, and clear it when the
// answer comes, for this guard to work.
void AddressFormController::save() {
  if (sending_ || !checkInput()) return;
  send();
}

void AddressFormController::popAnimated() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// The navigation controller's view lies outside the scrolling table and takes in the navigation
// bar, so layers put there stay in place and cover both. A form without one uses its own view.
ui::ViewRef AddressFormController::overlayHost() {
  auto navigation = navigationController();
  return navigation ? navigation->view() : view();
}

void AddressFormController::openRegionPicker() {
  const ui::Rect screen = ui::Screen::bounds();
  const double w = screen.size.width, h = screen.size.height;
  // An open picker is sent away before picker_ is replaced, so two never stay open together.
  closeRegionPicker();
  // With a screen 568 high the picker rests at 368 and reaches to 588, so its lowest 20 points lie
  // below the edge.
  picker_ = PickView::initPickViewsWithFrame({0, h - kPickerRise, w, kPickerHeight}, *model());
  picker_->setDelegate(std::dynamic_pointer_cast<pickViewDelegate>(shared_from_this()));
  if (!screenView) {
    screenView = std::make_shared<ui::Control>();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    screenView->addTarget(ui::ControlEvent::TouchDown, [weak](ui::Control&) {
      if (auto self = std::static_pointer_cast<AddressFormController>(weak.lock())) self->closeRegionPicker();
    });
  }
  screenView->setFrame({0, 0, w, h - layerBottomGap()});
  auto host = overlayHost();
  // The layer goes in before the picker, so the picker lies above it and touches on the picker do
  // not close it.
  host->addSubview(screenView);
  host->addSubview(picker_);
  screenView->setBackgroundColor(ui::Color::clear());
  // Starts the picker just below the screen, so that the animation slides it up to its resting
  // place.
  ui::Rect below = picker_->frame();
  below.origin.y = h;
  picker_->setFrame(below);
  auto picker = picker_;
  auto layer = screenView;
  // This block borrows the locals by reference, so it must run before the method returns; only a
  // completion may come later.
  ui::View::animate(kPickerDuration, [&] {
    layer->setBackgroundColor(ui::Color::black().withAlpha(0.3));
    ui::Rect up = picker->frame();
    up.origin.y = h - kPickerRise;
    picker->setFrame(up);
  });
}

// Does nothing when no picker is open, so repeated calls are harmless. picker_ is emptied at once,
// before the animation ends, which lets a new picker open while the old one still slides down.
void AddressFormController::closeRegionPicker() {
  if (!picker_) return;
  auto picker = std::move(picker_);
  picker_ = nullptr;
  auto layer = screenView;
  const double h = ui::Screen::bounds().size.height;
  ui::View::animate(
      kPickerDuration,
      [&] {
        layer->setBackgroundColor(ui::Color::clear());
        ui::Rect down = picker->frame();
        down.origin.y = h;
        picker->setFrame(down);
      },
      [picker, layer, weak = weak_from_this()](bool) {
        picker->removeFromSuperview();
        // The layer stays when a new picker opened on it meanwhile.
        auto self = std::static_pointer_cast<AddressFormController>(weak.lock());
        if (!self || !self->picker_) layer->removeFromSuperview();
      });
}

// The clear layer catches a tap beside the fields and ends the editing. It is made once and then
// reused.
void AddressFormController::fieldBeganEditing() {
  if (!backGroundControl) {
    backGroundControl = std::make_shared<ui::Control>();
    backGroundControl->setBackgroundColor(ui::Color::clear());
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    backGroundControl->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
      if (auto self = std::static_pointer_cast<AddressFormController>(weak.lock())) self->endFieldEditing();
    });
  }
  backGroundControl->setFrame(view()->bounds());
  overlayHost()->addSubview(backGroundControl);
}

void AddressFormController::fieldEndedEditing() {
  if (backGroundControl) backGroundControl->removeFromSuperview();
}

// Giving up the field already removes the layer through fieldEndedEditing; the last line covers
// the case where no field was being edited. The null checks allow a call before the rows are
// built.
void AddressFormController::endFieldEditing() {
  for (const auto& field : {personNameTF, personAddressTF, phoneField_})
    if (field) field->resignFirstResponder();
  if (backGroundControl) backGroundControl->removeFromSuperview();
}

int AddressFormController::numberOfSectionsInTableView(ui::TableView&) {
  return static_cast<int>(rows_.size());
}

int AddressFormController::numberOfRowsInSection(ui::TableView&, int section) {
  return section >= 0 && section < static_cast<int>(rows_.size()) ? static_cast<int>(rows_[section].size()) : 0;
}

// Returns the stored row itself instead of a reused cell, so typed text survives scrolling. A path
// outside rows_ gives null.
std::shared_ptr<ui::TableViewCell> AddressFormController::cellForRowAtIndexPath(ui::TableView&,
                                                                              const ui::IndexPath& path) {
  if (path.section < 0 || path.section >= static_cast<int>(rows_.size())) return nullptr;
  const auto& section = rows_[static_cast<std::size_t>(path.section)];
  if (path.row < 0 || path.row >= static_cast<int>(section.size())) return nullptr;
  return section[static_cast<std::size_t>(path.row)];
}

// A button row is 64 high: the 44 of the button with 10 above and 10 below.
double AddressFormController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  if (path.section == 0) return kFieldRowHeight;
  return path.section == 1 ? 44 : kButtonRowHeight;
}

void AddressFormController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  if (auto cell = table.cellForRowAtIndexPath(path)) cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  table.deselectRowAtIndexPath(path, false);
  if (path.section == 0 && path.row == kRegionRow) openRegionPicker();
}
