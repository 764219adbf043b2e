#pragma once

// Registers the live subsystem's screens by class name and storyboard identifier: the in-app
// web page ("JingCaiChildViewController", also in the storyboard "MyOrder"), in place of the
// router's placeholder, the auction tab's and the likes game's views by their layout files'
// names, the rules, coupon and goods pages of the activity tab bar and the goods cell. The host
// calls it before the application delegate is made.
void registerLiveScreens();
