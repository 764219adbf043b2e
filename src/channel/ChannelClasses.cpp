#include "src/channel/ChannelClasses.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/channel/TheaterViewController.hpp"
#include "src/channel/ZXZiXunViewController.hpp"
#include "src/channel/ZXzixunTableViewCell.hpp"
#include "src/channel/channelViewController.hpp"
#include "src/channel/twelveShowViewController.hpp"

void registerChannelClasses() {
  ui::ClassRegistry::add<ChannelCell>(ChannelCell::kClassName);
  ui::ClassRegistry::add<channelViewController>(channelViewController::kClassName);
  // The news list a category of news products lays over its pages, and its row.
  ui::ClassRegistry::add<ZXZiXunViewController>(ZXZiXunViewController::kClassName);
  ui::ClassRegistry::add<ZXzixunTableViewCell>(ZXzixunTableViewCell::kClassName);
  ui::ClassRegistry::add<twelveShowViewController>(twelveShowViewController::kClassName);
  // The cinema home, which a layout may name; no screen of the client opens it.
  ui::ClassRegistry::add<TheaterViewController>(TheaterViewController::kClassName);
}
