/*
 * Sets up two kinds of channel cell by handing three frames to the shared views_ builder and using
 * its result as the background.
 */
#include "src/channel/ChannelCell.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"

void ChannelCell::setUp() {
  TWCell::setUp();
  auto window = ui::Application::shared().keyWindow();
  // Without a key window the screen's width is used; at 320 points the frames are 190 wide.
  const double w = window ? window->bounds().size.width : ui::Screen::bounds().size.width;
  setBackgroundView(views_.build(*contentView(), {{130, 12, w - 130, 30}, {130, 40, w - 130, 30}, {130, 45, w - 130, 30}}));
}

void RFChannelCell::setUp() {
  ui::CollectionViewCell::setUp();
  setBackgroundView(views_.build(*contentView(), {{130, 2, 190, 30}, {130, 50, 192, 30}, {130, 45, 190, 30}}));
}
