#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/render/Bitmap.hpp"

namespace zt {

// Compares a drawn picture with the reference tests/fixtures/render/<name>.png. The sizes
// must be equal, and at most `maxFraction` of the pixels may differ by more than `tolerance`
// in a channel: antialiasing changes the shade of an edge, a layout fault moves whole points.
// With ZEVO_UPDATE_SNAPSHOTS=1 in the environment the reference is written instead. A
// mismatch leaves the drawn picture and a map of the differences in the build folder.
::testing::AssertionResult matchesReference(const render::Bitmap& drawn, const std::string& name,
                                            int tolerance = 32, double maxFraction = 0.002);

}  // namespace zt
