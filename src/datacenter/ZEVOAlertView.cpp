/*
 * Puts progress HUDs on the window or a view, builds alerts whose buttons run blocks, and runs a
 * log-in prompt. The shorter HUD calls fill in a mode or a delay and end in one of two full ones,
 * which clear the HUDs already up, show the new one through showOn and schedule its timed hide.
 * One static list of shown HUDs is shared by these calls, so a hide also reaches HUDs outside the
 * window's own. The prompt needs initWithTitle before it is shown, since that hooks presentation,
 * dismissal and rotation back to the instance.
 */
#include "src/datacenter/ZEVOAlertView.hpp"

#include <utility>
#include <vector>

#include "platform/ui/Application.hpp"
#include "platform/ui/DeviceOrientation.hpp"

namespace {

constexpr double kDefaultInViewHide = 1.0;

// The HUDs the front showed, wherever they went; gone ones drop out at the next hide.
std::vector<std::weak_ptr<ui::ProgressHUD>>& shownHuds() {
  // Weak pointers, so that being listed here does not keep a HUD alive after its view has dropped
  // it.
  static std::vector<std::weak_ptr<ui::ProgressHUD>> huds;
  return huds;
}

// Null when no HUD came up; both callers then stop before touching it. The HUD is recorded as soon
// as it exists, so the next hide can find it whatever view it is on.
std::shared_ptr<ui::ProgressHUD> showOn(const ui::ViewRef& target, const std::string& text, int mode) {
  auto hud = ui::ProgressHUD::showHUDAddedTo(target, true);
  if (!hud) return nullptr;
  ZEVOAlertView::noteShown(hud);
  hud->setLabelText(text);
  hud->setMode(ZEVOAlertView::swithType(mode));
  return hud;
}

}  // namespace

// HUDs

std::shared_ptr<ui::Window> ZEVOAlertView::hudWindow() {
  auto& app = ui::Application::shared();
  if (auto key = app.keyWindow()) return key;
  auto all = app.windows();
  return all.empty() ? nullptr : all.front();
}

void ZEVOAlertView::showZVHudWithBody(const TextArg& body, int mode, std::optional<ui::Color> color,
                                      double hideAfter) {
  // Must come before showOn: the new HUD is recorded there, and a hide afterwards would take it
  // away too.
  hideAllHudViewWithAnimated(false);
  // Only JSON null is replaced by the error text here. Absent text gives a HUD with an empty
  // label, and another value shows its JSON, so 12 reads "12".
  auto hud = showOn(hudWindow(), body.isNull() ? std::string(kDataErrorText) : body.text(), mode);
  if (!hud) return;
  if (color) hud->setColor(color);
  // Zero, a negative delay and NaN all fail this test, and the HUD then stays until a later hide.
  if (hideAfter > 0) hud->hide(true, hideAfter);
}

void ZEVOAlertView::showZVHudWithBody(const TextArg& body, int mode, double hideAfter) {
  // JSON null does not count as empty, so it passes this test and shows the error text.
  if (body.isEmpty()) return;
  showZVHudWithBody(body, mode, std::nullopt, hideAfter);
}

void ZEVOAlertView::showZVHudWithBody(const TextArg& body, int mode) {
  showZVHudWithBody(body, mode, 0.0);
}

void ZEVOAlertView::showZVHudWithBody(const TextArg& body) {
  showZVHudWithBody(body, 0, 0.0);
}

void ZEVOAlertView::showZVHudWithBodyHideAfter(const TextArg& body, double hideAfter) {
  showZVHudWithBody(body, 0, hideAfter);
}

void ZEVOAlertView::hideAllHudViewWithAnimated(bool animated) {
  if (auto window = hudWindow()) ui::ProgressHUD::hideAllHUDsForView(window, animated);
  // The list is emptied before the walk, so a HUD recorded while hiding goes into the fresh list
  // and cannot disturb the loop.
  for (auto shown = std::exchange(shownHuds(), {}); const auto& weak : shown) {
    auto hud = weak.lock();
    // HUDs on the window may already have been hidden by the call above; those no longer showing
    // are skipped.
    if (!hud || !hud->isShowing()) continue;
    hud->removeFromSuperViewOnHide = true;
    hud->hide(animated);
  }
}

void ZEVOAlertView::noteShown(const std::shared_ptr<ui::ProgressHUD>& hud) {
  if (hud) shownHuds().push_back(hud);
}

void ZEVOAlertView::showZVHudWithBody(const TextArg& body, const ui::ViewRef& view, int mode,
                                      double hideAfter) {
  // Returns before any hiding, so a null view leaves the HUDs already up untouched.
  if (!view) return;
  hideAllHudViewInview(view, false);
  // Text of length 0 is not replaced: "" gives a HUD with an empty label, while absent or null
  // gives the error text.
  bool noText = body.isAbsent() || body.isNull();
  auto hud = showOn(view, noText ? std::string(kDataErrorText) : body.text(), mode);
  if (!hud) return;
  hud->layer().zPosition = kHudZPosition;
  if (hideAfter > 0) hud->hide(true, hideAfter);
}

void ZEVOAlertView::showZVHudWithBody(const TextArg& body, const ui::ViewRef& view, int mode) {
  showZVHudWithBody(body, view, mode, 0.0);
}

void ZEVOAlertView::showZVHudWithBodyHideAfter(const TextArg& body, const ui::ViewRef& view,
                                               double hideAfter) {
  // A timed HUD always goes: no delay (or a negative or NaN one) means the usual 1.0 s.
  showZVHudWithBody(body, view, 1, hideAfter > 0 ? hideAfter : kDefaultInViewHide);
}

void ZEVOAlertView::showZVHudWithBody(const TextArg& body, const ui::ViewRef& view) {
  showZVHudWithBodyHideAfter(body, view, kDefaultInViewHide);
}

void ZEVOAlertView::hideAllHudViewInview(const ui::ViewRef& view, bool animated) {
  // Runs even for a null view. It already covers the recorded HUDs on the view; the second call is
  // for those put there without being recorded.
  hideAllHudViewWithAnimated(animated);
  if (view) ui::ProgressHUD::hideAllHUDsForView(view, animated);
}

ui::ProgressHUD::Mode ZEVOAlertView::swithType(int type) {
  using Mode = ui::ProgressHUD::Mode;
  switch (type) {
    case 3:
      return Mode::AnnularDeterminate;
    case 4:
      return Mode::CustomView;
    case 5:
      return Mode::Text;
    default:
      return Mode::Indeterminate;
  }
}

// Alerts

void ZEVOAlertView::showZVAlertViewWithBody(const std::string& body, const std::string& cancelTitle,
                                            CancelBlock cancelBlock,
                                            const std::optional<std::string>& doneTitle,
                                            CancelBlock doneBlock) {
  auto alert = ui::make<ui::AlertView>();
  alert->setMessage(body);
  alert->addButton(cancelTitle, ui::PopupView::ButtonKind::Cancel, std::move(cancelBlock));
  // Only a missing title leaves the button out, and doneBlock is then dropped unused; an empty
  // title still adds a button.
  if (doneTitle) alert->addButton(*doneTitle, ui::PopupView::ButtonKind::Default, std::move(doneBlock));
  alert->show();
}

void ZEVOAlertView::showZVAlertViewWithBody(const std::string& body, const std::string& cancelTitle,
                                            CancelBlock cancelBlock) {
  showZVAlertViewWithBody(body, cancelTitle, std::move(cancelBlock), std::nullopt, nullptr);
}

void ZEVOAlertView::hideAllAlertView() {
  if (auto alert = ui::AlertView::visibleAlert())
    alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex());
}

std::shared_ptr<ZEVOAlertView> ZEVOAlertView::showZEVOLoginAlertViewWithTitle(const std::string& title,
                                                                              const std::string& cancelTitle,
                                                                              CancelBlock cancelBlock,
                                                                              const std::string& doneTitle,
                                                                              DoneBlock doneBlock) {
  // The prompt has to be owned by a shared pointer before initWithTitle runs, because its handlers
  // are built from weak_from_this.
  auto prompt = ui::make<ZEVOAlertView>();
  prompt->initWithTitle(title, cancelTitle, doneTitle);
  prompt->setCancelBlock(std::move(cancelBlock));
  prompt->setDoneBlock(std::move(doneBlock));
  prompt->show();
  return prompt;
}

// The log-in prompt

ZEVOAlertView::~ZEVOAlertView() {
  // Pairs with the one begin call in initWithTitle; a prompt that was never set up has nothing to
  // end.
  if (generatingOrientation_) ui::DeviceOrientation::endGeneratingNotifications();
}

void ZEVOAlertView::initWithTitle(const std::string& title, const std::string& cancelButtonTitle,
                                  const std::string& otherButtonTitle) {
  setTitle(title);
  setMessage("\n\n\n");  // room for the two fields
  // Unlike the plain alert above, an empty title here means no button.
  if (!cancelButtonTitle.empty()) addButton(cancelButtonTitle, ButtonKind::Cancel);
  if (!otherButtonTitle.empty()) addButton(otherButtonTitle);
  // The handlers below are stored in the prompt itself, so a strong pointer in them would keep it
  // alive for good. Each locks the weak one when called and does nothing once the prompt is gone.
  std::weak_ptr<View> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<ZEVOAlertView>(weak.lock()); };
  onDidPresent = [self] {
    if (auto prompt = self()) prompt->didPresentAlertView();
  };
  onDidDismiss = [self](int index) {
    if (auto prompt = self()) prompt->alertViewDidDismissWithButtonIndex(index);
  };

  panel()->addSubview(plainTextField());

  tableView_ = std::make_shared<ui::View>();
  tableView_->setOpaque(false);
  tableView_->setBackgroundColor(ui::Color::white());
  tableView_->layer().cornerRadius = 3.0;
  tableView_->setClipsToBounds(true);
  panel()->addSubview(tableView_);
  // The rows are built once, by calling the list methods directly.
  for (int row = 0; row < tableViewNumberOfRowsInSection(0); ++row)
    tableView_->addSubview(tableViewCellForRowAtIndexPath(row));

  observers_.add(ui::DeviceOrientation::DidChangeNotification, [self](const fnd::Notification&) {
    if (auto prompt = self()) prompt->orientationDidChange();
  });
  // The flag allows one begin per prompt, however often this runs, to match the single end in the
  // destructor.
  if (!generatingOrientation_) {
    ui::DeviceOrientation::beginGeneratingNotifications();
    generatingOrientation_ = true;
  }
}

std::shared_ptr<ui::TextField> ZEVOAlertView::makeField() {
  // Starts 5 in from the left and is 255 wide, so it ends at 260, the right edge of its cell.
  auto field = std::make_shared<ui::TextField>(ui::Rect{5, 0, 255, kRowHeight});
  field->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  field->clearButtonMode = ui::TextField::ClearButtonMode::WhileEditing;
  return field;
}

// The same field comes back on each call, so the text read at dismissal is what was typed into the
// field shown in the list.
const std::shared_ptr<ui::TextField>& ZEVOAlertView::plainTextField() {
  if (!plainTextField_) {
    plainTextField_ = makeField();
    plainTextField_->setPlaceholder("Nickname or Email");
  }
  return plainTextField_;
}

const std::shared_ptr<ui::TextField>& ZEVOAlertView::secretTextField() {
  if (!secretTextField_) {
    secretTextField_ = makeField();
    secretTextField_->setSecureTextEntry(true);
    secretTextField_->setPlaceholder("Password");
  }
  return secretTextField_;
}

ui::ViewRef ZEVOAlertView::tableViewCellForRowAtIndexPath(int row) {
  // Rows stack by height: row 0 starts at y 0 and row 1 at 28. Each call makes a new cell, though
  // the field put in it is shared.
  auto cell = std::make_shared<ui::View>(ui::Rect{0, row * kRowHeight, 260, kRowHeight});
  cell->setBackgroundColor(ui::Color::white());
  cell->addSubview(row == 0 ? plainTextField() : secretTextField());
  return cell;
}

void ZEVOAlertView::layoutSubviews() {
  // The base layout goes first so that the panel centre set below is the one that stands.
  ui::AlertView::layoutSubviews();
  // The list does not exist until initWithTitle has run, and a layout pass may come earlier.
  if (!ui::DeviceOrientation::isGeneratingNotifications() || !tableView_) return;
  auto orientation = ui::Application::shared().statusBarOrientation();
  // Whatever is not one of the two portrait values is laid out as landscape.
  bool portrait = orientation == ui::InterfaceOrientation::Portrait ||
                  orientation == ui::InterfaceOrientation::PortraitUpsideDown;
  panel()->setCenter(portrait ? ui::Point{160, 134} : ui::Point{240, 81});
  // The height is two rows of 28, or 56: the list spans y 51 to 107 in portrait and 35 to 91 in
  // landscape.
  tableView_->setFrame({12, portrait ? 51.0 : 35.0, 260, 2 * kRowHeight});
}

void ZEVOAlertView::didPresentAlertView() {
  plainTextField()->becomeFirstResponder();
  // Asks for another pass through layoutSubviews, which places the panel and the list for the
  // current orientation.
  setNeedsLayout();
}

// Runs at most one block. Both texts are read only now and passed on as they stand, with no check
// for empty ones; an index that is neither button runs nothing.
void ZEVOAlertView::alertViewDidDismissWithButtonIndex(int buttonIndex) {
  if (buttonIndex == cancelButtonIndex()) {
    if (cancelBlock_) cancelBlock_();
  } else if (buttonIndex == firstOtherButtonIndex()) {
    if (doneBlock_) doneBlock_(plainTextField()->text(), secretTextField()->text());
  }
}
