/*
 * Connects the panel to its owner: the built-in list fills the panel, and a tap comes back through
 * ShowBT to select, which records the entry and informs the delegate.
 */
#include "src/channel/twelveShowViewController.hpp"

#include "platform/ui/Screen.hpp"
#include "src/channel/twelveShowCenter.hpp"

void twelveShowViewController::loadView() {
  twelveShows = ui::make<twelveShow>(ui::Rect{kPanelX, 0, kPanelWidth, ui::Screen::bounds().size.height});
  setView(twelveShows);
}

void twelveShowViewController::viewDidLoad() {
  // The panel is the whole view: no base view over it.
  setCanAddBaseView(true);
  ZEVO_BaseViewController::viewDidLoad();
  twelveShows->setFrame({kPanelX, 0, kPanelWidth, twelveShows->frame().size.height});
  std::weak_ptr<twelveShowViewController> weak =
      std::static_pointer_cast<twelveShowViewController>(shared_from_this());
  twelveShows->ShowBT = [weak](unsigned long index) {
    if (auto self = weak.lock()) self->select(index);
  };
  configView({});
}

void twelveShowViewController::configView(const std::any&) {
  twelveShowCenter center;
  center.setModelFailedBlock([](const std::optional<ServiceError>&) {});
  // A plain this is enough, since the block runs inside requestDatas while this call is still
  // active.
  center.setModelFinishBlock([this](const std::any& result) {
    const auto* list = std::any_cast<fnd::Json>(&result);
    if (!list) return;
    Showldata = list->value("data", fnd::Json::array());
    twelveShows->setData(*list);
    // Comes after setData, which creates the button to light.
    if (btTag && *btTag != 0) twelveShows->highlight(*btTag);
  });
  // The built-in list answers before this returns.
  center.requestDatas(std::nullopt);
}

void twelveShowViewController::select(unsigned long index) {
  if (index >= Showldata.size()) return;
  // The choice is kept even when no area page is listening.
  showplist = Showldata[index];
  auto page = std::dynamic_pointer_cast<twelveShowAreaPage>(delegate.lock());
  if (!page) return;
  // Goes first so that shouldShow answers for this channel. Index 0 is passed on to show as tag 1.
  page->readAndUpdateConfigurtion(static_cast<long>(index));
  page->hintImageShouldShow(page->shouldShow());
  page->show(showplist, static_cast<long>(index) + 1);
}
