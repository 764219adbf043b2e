#pragma once

// Registers the shop's screens (storyboard "MyOrder") and rows under their names.
void registerCommerceScreens();
