#pragma once

// Registers the programme detail screen ("PlayDetailViewController") in place of the router's
// placeholder, the older on-demand detail screen ("VODPlayDetailViewController"), the
// more-comments screen ("MoreCommentViewController") and the views the tabs make by name. The
// host calls it before the application delegate is made.
void registerDetailScreens();
