#include "src/channel/ChannelClasses.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/channel/TheaterMoreViewController.hpp"
#include "src/channel/channelViewController.hpp"
#include "src/channel/twelveShowViewController.hpp"

void registerChannelClasses() {
  ui::ClassRegistry::add<ChannelCell>(ChannelCell::kClassName);
  ui::ClassRegistry::add<channelViewController>(channelViewController::kClassName);
  ui::ClassRegistry::add<twelveShowViewController>(twelveShowViewController::kClassName);
  ui::ClassRegistry::add<TheaterMoreViewController>(TheaterMoreViewController::kClassName);
}
