/*
 * Checks the buffer size, turns bottom-up rows over in a copy and passes the pixels to
 * stb_image_write.
 */
#include "platform/render/PngWriter.h"

#include <stb_image_write.h>

#include <cstring>

namespace zd {

Result<void> writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      bool bottomUp) {
    // Widening to size_t first keeps the product from overflowing int; a larger buffer is
    // accepted.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4)
        return Error{"no pixels to write to " + path};
    const uint8_t* data = rgba.data();
    std::vector<uint8_t> flipped;
    if (bottomUp) {
        flipped.resize(rgba.size());
        size_t row = size_t(width) * 4;
        // With height 3, output row 0 comes from input row 2.
        for (int y = 0; y < height; ++y) std::memcpy(&flipped[y * row], &rgba[(height - 1 - y) * row], row);
        data = flipped.data();
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, data, width * 4))
        return Error{"could not write " + path + " (check that its folder exists and is writable)"};
    return {};
}

} // namespace zd
