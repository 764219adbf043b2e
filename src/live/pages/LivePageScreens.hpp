#pragma once

// Registers the highlighted activities ("JIngCaiHuodongViewController", also in the storyboard
// "MyOrder"), its table row "JingCaiTableViewCell" and "LivePlayDetailViewController" by
// their names. The host calls it before the application delegate is made.
void registerLivePageScreens();
