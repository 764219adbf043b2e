#pragma once

// Registers the shop's screens (storyboards "MyOrder", "AddpersonAddress", "EditPersonInformation"),
// the address list, the coupon wallet and the rows under their names.
void registerCommerceScreens();
