#include "src/channel/ChannelClasses.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/channel/ChannelCell.hpp"

void registerChannelClasses() {
  ui::ClassRegistry::add<ChannelCell>(ChannelCell::kClassName);
}
