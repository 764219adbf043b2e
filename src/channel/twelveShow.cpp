/*
 * Lays out a channel list as a grid of tagged buttons and tracks which one is lit. The 1-based tag
 * ties everything together: setData assigns it, buttonWithTag finds a button by it, btTag
 * remembers it, and select turns it into the 0-based index for ShowBT.
 */
#include "src/channel/twelveShow.hpp"

#include <string>

#include "platform/ui/Image.hpp"

void twelveShow::setUp() {
  TWView::setUp();
  setBackgroundColor(ui::Color::clear());
}

std::shared_ptr<ui::Button> twelveShow::buttonWithTag(long tag) const {
  if (tag <= 0) return nullptr;
  for (const auto& subview : subviews())
    if (subview->tag() == tag)
      if (auto button = std::dynamic_pointer_cast<ui::Button>(subview)) return button;
  return nullptr;
}

void twelveShow::setData(const std::any& data) {
  const auto* info = std::any_cast<fnd::Json>(&data);
  if (!info || !info->is_object()) return;
  tabBarInfo_ = *info;
  auto background = ui::make<ui::ImageView>(ui::Image::named(kBackgroundPicture));
  // Static, so that entries can refer to it without a copy when the list is missing or not an
  // array.
  static const fnd::Json kNone = fnd::Json::array();
  const auto found = tabBarInfo_.find("data");
  const fnd::Json& entries = found != tabBarInfo_.end() && found->is_array() ? *found : kNone;
  // The buttons belong to this view, so a strong reference in their tap handler would form a
  // cycle.
  std::weak_ptr<twelveShow> weak = std::static_pointer_cast<twelveShow>(shared_from_this());
  double x = 10, y = 10;
  long tag = 1;
  for (const auto& entry : entries) {
    tabBarItem_ = entry;
    // A button left from an earlier list is reused, which keeps it from getting a second tap
    // handler.
    auto button = buttonWithTag(tag);
    if (!button) {
      button = ui::make<ui::Button>(ui::Rect{});
      button->setTag(static_cast<int>(tag));
      button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
        if (auto self = weak.lock()) self->select(static_cast<ui::Button&>(control));
      });
    }
    button->setFrame({x, y, kButtonWidth, kButtonHeight});
    const auto title = entry.is_object() ? entry.value("title", fnd::Json()) : fnd::Json();
    button->setTitle(title.is_string() ? title.get<std::string>() : std::string());
    button->setBackgroundImage(ui::Image::named(kChosenPicture), ui::ControlState::Highlighted);
    button->titleLabel()->setFont(ui::Font::named("DBLCDTempBlack", 15));
    button->setTitleColor(ui::Color::white());
    button->titleLabel()->setLineBreakMode(ui::LineBreakMode::CharWrap);
    // From x = 10 the next positions are 78.5, 147 and 215.5; the last passes 210, so the row ends
    // after three buttons. y then goes from 10 to 58.5 and the line lies at 52.5, just below the
    // buttons' edge at 50.
    const double next = x + kButtonWidth + kGap;
    if (next > kRowEnd) {
      y = y + kButtonHeight + kGap;
      x = 10;
      imgLine_ = ui::make<ui::ImageView>(ui::Image::named(kLinePicture));
      imgLine_->setFrame({7, y - 6, 207, 2});
      addSubview(imgLine_);
    } else {
      x = next;
    }
    addSubview(button);
    ++tag;
  }
  tabBarItem_ = nullptr;
  const std::size_t count = entries.size();
  // A full last row has already moved y on: three entries give 58.5. Otherwise the open row needs
  // its 40 points plus 10 below: four entries give 108.5. The 3 must follow the row length set by
  // the width, gap and row end.
  const double height = count == 0 ? 10 : (count % 3 == 0 ? y : y + 50);
  setFrame({0, 0, kPanelWidth, height});
  layer().contents = background->image();
}

// setData doesn't apply btTag, so call this after the buttons exist.
void twelveShow::highlight(long tag) {
  if (btTag && *btTag != tag)
    if (auto before = buttonWithTag(*btTag)) before->setBackgroundImage(nullptr);
  if (auto button = buttonWithTag(tag)) button->setBackgroundImage(ui::Image::named(kChosenPicture));
  btTag = tag;
}

void twelveShow::select(ui::Button& button) {
  const long tag = button.tag();
  if (!btTag || *btTag != tag) highlight(tag);
  if (ShowBT && tag >= 1) ShowBT(static_cast<unsigned long>(tag - 1));
}
