#include "src/channel/ChannelClasses.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/channel/channelViewController.hpp"

void registerChannelClasses() {
  ui::ClassRegistry::add<ChannelCell>(ChannelCell::kClassName);
  ui::ClassRegistry::add<channelViewController>(channelViewController::kClassName);
}
