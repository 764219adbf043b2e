#pragma once

#include <filesystem>

#include "platform/foundation/Result.hpp"

// Whether start-up has put its root screen up: the application's key window is visible and
// has a root screen whose view is in it.
bool rootScreenShown();

// Turns the main run loop until start-up has settled (the root screen is shown, no picture is
// still loading and nothing was left to do for a moment), or for at most `limit` seconds, then
// writes what the screen shows to `file` as a PNG, at the screen's scale.
fnd::Status writeScreenSnapshotWhenSettled(const std::filesystem::path& file, double limit = 10);
