#pragma once

// Registers the home tab's screen ("MasterViewController"), the area and category screens and
// the live tab's root ("ZEVOLiveViewController"), replacing the shell's placeholders, and
// placeholders for the help centre and the news list while those screens have none. The host calls it
// before the application delegate is made.
void registerHomeScreens();
