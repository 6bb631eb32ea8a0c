// The tiling noise picture the shaders read for fine surface detail (ground grain,
// asphalt, clouds): four independent octave bands, one per channel, that wrap at the
// edges so a surface can repeat it without seams.
#pragma once

#include <cstdint>
#include <vector>

namespace zd {

/// `size`x`size` RGBA bytes; r finest grain, g medium, b broad patches, a cloud-like fractal.
std::vector<uint8_t> makeDetailNoise(int size, uint32_t seed = 7);

} // namespace zd
