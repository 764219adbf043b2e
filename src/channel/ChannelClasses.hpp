#pragma once

// Registers the classes of the channel lists that other lists make by name ("ChannelCell") and
// the channel tab screen the router opens ("channelViewController"), and the area page's category
// menu and cinema list.
void registerChannelClasses();
