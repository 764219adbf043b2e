#pragma once

#include <filesystem>

#include "platform/foundation/Result.hpp"

// Turns the main run loop until start-up has settled (nothing to do for a moment, or a
// limit of `limit` seconds), then writes what the screen shows to `file` as a PNG, at the
// screen's scale.
fnd::Status writeScreenSnapshotWhenSettled(const std::filesystem::path& file, double limit = 10);
