// Saves RGBA pixels as a PNG file (screenshots, debug pictures).
#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zd {

/// `rgba` has `width * height * 4` bytes; `bottomUp` when row 0 is the bottom row (GL's order).
Result<void> writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      bool bottomUp);

} // namespace zd
