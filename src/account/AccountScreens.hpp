#pragma once

// Registers the account screens under their class names: the log-in screen (router tag 6) and
// its form layout "ZVLoginView", the mine tab under the storyboard "userCenter" (replacing the
// shell's placeholder), registration, password recovery, one-key registration, the initial
// password, the interaction records with the prize claim, and the wallet forms. The host calls
// it before the application delegate is made.
void registerAccountScreens();
