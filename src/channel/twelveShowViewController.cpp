#include "src/channel/twelveShowViewController.hpp"

#include <string>

#include "src/channel/channelCenter.hpp"

namespace {

const ui::Color kMenuPanel = ui::Color::rgba(0.16, 0.16, 0.18, 0.96);
const ui::Color kMenuChosen = ui::Color::rgba(0.78, 0.12, 0.12, 1.0);
const ui::Color kMenuLine = ui::Color::rgba(0.4, 0.4, 0.42, 1.0);

// The channel list as the menu titles it: the second channel is "MV" and the sixth "纪实".
fnd::Json menuChannels() {
  fnd::Json list = channelCenter::builtInChannels().value("data", fnd::Json::array());
  if (list.size() > 5) {
    list[1]["title"] = "MV";
    list[5]["title"] = "纪实";
  }
  return list;
}

}  // namespace

void twelveShowViewController::viewDidLoad() {
  setCanAddBaseView(true);
  ZEVO_BaseViewController::viewDidLoad();
  const auto& panel = view();
  panel->setBackgroundColor(kMenuPanel);
  panel->setAutoresizingMask(0);
  Showldata = menuChannels();
  std::weak_ptr<twelveShowViewController> weak =
      std::static_pointer_cast<twelveShowViewController>(shared_from_this());
  double x = 10, y = 10;
  long tag = 1;
  for (const auto& entry : Showldata) {
    auto button = ui::make<ui::Button>(ui::Rect{x, y, kButtonWidth, kButtonHeight});
    button->setTag(static_cast<int>(tag));
    button->setTitle(entry.value("title", std::string()));
    button->setTitleColor(ui::Color::white());
    button->titleLabel()->setFont(ui::Font::system(15));
    const unsigned long index = static_cast<unsigned long>(tag - 1);
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak, index](ui::Control&) {
      if (auto self = weak.lock()) self->select(index);
    });
    panel->addSubview(button);
    buttons_.push_back(button);
    x += kButtonWidth + kGap;
    if (x > 210) {
      y += kButtonHeight + kGap;
      x = 10;
      auto line = ui::make<ui::View>(ui::Rect{7, y - 6, 207, 2});
      line->setBackgroundColor(kMenuLine);
      panel->addSubview(line);
    }
    ++tag;
  }
  const double height = Showldata.empty() ? 10 : (Showldata.size() % 3 == 0 ? y : y + 50);
  panel->setFrame({52, 0, kPanelWidth, height});
  if (btTag && *btTag != 0) highlight(*btTag);
}

void twelveShowViewController::highlight(long tag) {
  for (const auto& button : buttons_)
    button->setBackgroundColor(button->tag() == tag ? kMenuChosen : ui::Color::clear());
}

void twelveShowViewController::select(unsigned long index) {
  if (index >= Showldata.size()) return;
  showplist = Showldata[index];
  const long tag = static_cast<long>(index) + 1;
  btTag = tag;
  highlight(tag);
  auto page = std::dynamic_pointer_cast<twelveShowAreaPage>(delegate.lock());
  if (!page) return;
  page->readAndUpdateConfigurtion(static_cast<long>(index));
  page->hintImageShouldShow(page->shouldShow());
  page->show(showplist, tag);
}
