#pragma once

// Registers the classes of the channel lists that other lists make by name ("ChannelCell").
void registerChannelClasses();
