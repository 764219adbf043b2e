/*
 * Makes a send button with its grounds, titles and colours per control state. Its frame is empty,
 * so the caller has to size and place it.
 */
#include "src/detail/UIButtonJSMessagesView.hpp"

#include "platform/foundation/LocalizedStrings.hpp"

namespace {

ui::ImageRef sendGround(const char* name) {
  auto image = ui::Image::named(name);
  // The 13 points at the left and right ends keep their shape while the middle stretches. A
  // missing picture gives no ground.
  return image ? image->resizable({0, 13, 0, 13}) : nullptr;
}

}  // namespace

std::shared_ptr<ui::Button> UIButtonJSMessagesView::js_defaultSendButton_iOS6() {
  auto button = ui::make<ui::Button>(ui::Rect{}, ui::ButtonType::Custom);
  // Free left and top margins keep the button at its parent's lower right corner when the parent
  // is resized.
  button->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin | ui::Autoresize::FlexibleTopMargin);
  button->setBackgroundImage(sendGround("send"), ui::ControlState::Normal);
  button->setBackgroundImage(sendGround("send"), ui::ControlState::Disabled);
  button->setBackgroundImage(sendGround("send-highlighted"), ui::ControlState::Highlighted);
  const std::string title = fnd::localizedString("发送");
  for (unsigned state : {ui::ControlState::Normal, ui::ControlState::Highlighted, ui::ControlState::Disabled})
    button->setTitle(title, state);
  button->setTitleColor(ui::Color::white(), ui::ControlState::Normal);
  button->setTitleColor(ui::Color::white(), ui::ControlState::Highlighted);
  // Disabled shares the normal ground, so the half-clear title is what sets it apart.
  button->setTitleColor(ui::Color::fromWhite(1, 0.5), ui::ControlState::Disabled);
  const auto& label = button->titleLabel();
  label->setFont(ui::Font::boldSystem(16));
  label->shadowColor = ui::Color::rgba(0.325, 0.463, 0.675);
  label->shadowOffset = {0, -1};
  return button;
}
