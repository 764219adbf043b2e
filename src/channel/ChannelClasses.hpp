#pragma once

// Registers the classes of the channel lists that other lists make by name ("ChannelCell") and
// the channel tab screen the router opens ("channelViewController"), the news list and its row,
// and the area page's category menu.
void registerChannelClasses();
