#pragma once

// Registers the settings, about, help and feedback screens and their cells by class name, and
// the settings scene under its identifier in the storyboard "MyOrder", in place of the
// router's placeholder. The host calls it before the application delegate is made.
void registerSettingsScreens();
