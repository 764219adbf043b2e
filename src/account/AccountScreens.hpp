#pragma once

// Registers the account screens under their class names: the log-in screen (router tag 6) and
// its form layout "ZVLoginView", the mine tab under the storyboard "userCenter" (replacing the
// shell's placeholder), and placeholders for the registration and password-recovery screens
// while those have no screen of their own. The host calls it before the application delegate
// is made.
void registerAccountScreens();
