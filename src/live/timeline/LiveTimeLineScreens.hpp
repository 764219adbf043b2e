#pragma once

// Registers the live television page under its class name, in place of the router's
// placeholder for it. The host calls it before the application delegate is made.
void registerLiveTimeLineScreens();
