#pragma once

// Registers the home tab's screen ("MasterViewController"), replacing the shell's placeholder,
// and a placeholder for the help centre it opens while that screen has none. The host calls it
// before the application delegate is made.
void registerHomeScreens();
