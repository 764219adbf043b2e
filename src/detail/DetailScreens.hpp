#pragma once

// Registers the programme detail screen ("PlayDetailViewController") in place of the router's
// placeholder, and the views its tabs make by name. The host calls it before the application
// delegate is made.
void registerDetailScreens();
