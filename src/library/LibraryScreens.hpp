#pragma once

// Registers the search screen ("SearchViewController") in place of the router's placeholder.
// The host calls it before the application delegate is made.
void registerLibraryScreens();
