/*
 * Clears the HUDs that are up, then shows a text as a HUD that is told to hide itself as soon as
 * it is set up.
 */
#include "src/datacenter/NSStringBpToast.hpp"

#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"

void NSStringBpToast::makeToastOnView(const std::string& text, const ui::ViewRef& view) {
  // Must come before the new HUD is added, or it could take the new toast down as well.
  ZEVOAlertView::hideAllHudViewWithAnimated(true);
  if (text.empty()) return;
  ui::ViewRef target = view ? view : ZEVOAlertView::hudWindow();
  auto hud = ui::ProgressHUD::showHUDAddedTo(target, true);
  if (!hud) return;
  ZEVOAlertView::noteShown(hud);
  hud->setMode(ui::ProgressHUD::Mode::Text);
  hud->setLabelText(text);
  hud->setTag(kToastTag);
  hud->layer().zPosition = ZEVOAlertView::kHudZPosition;
  hud->hide(true, kToastDuration);
}

void NSStringBpToast::makeToast(const std::string& text) {
  makeToastOnView(text, nullptr);
}
