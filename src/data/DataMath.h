// The engine's vector types under the game's namespace.
#pragma once

#include "platform/core/Math.h"

namespace ZantorGames {
using zd::quat;
using zd::vec2;
using zd::vec3;
using zd::vec4;
} // namespace ZantorGames
