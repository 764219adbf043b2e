#pragma once

// Registers the library's screens and cells by class name: the search screen, the favourites
// ("MyFavoriteViewController"), the play history ("PlayHistoryViewController") and the
// downloads ("MyDownloadViewController"), in place of the router's placeholders. The host
// calls it before the application delegate is made.
void registerLibraryScreens();
