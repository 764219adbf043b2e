#pragma once

#include <string>

namespace standin {

// A small playable video made on the spot: an uncompressed AVI (24-bit frames) of moving
// colour bars, `frames` frames at `fps` per second. Deterministic for the same arguments.
std::string makeSampleVideo(int width, int height, int frames, int fps);

}  // namespace standin
