// Reading a value back from the save store with its range: a save edited by hand,
// left by another build or damaged on disk must not crash or hang the game. A value
// out of range reads as the default, is logged once and the stored entry is repaired.
#pragma once

#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace ZantorGames {

/// The stored int when it lies in [min, max] (or equals `def`), else `def`, written back to the store.
int storedInt(std::string_view key, int def, int min, int max = std::numeric_limits<int>::max());
/// The stored float when it is finite and lies in [min, max] (or equals `def`), else `def`, written back.
float storedFloat(std::string_view key, float def, float min = -std::numeric_limits<float>::max(),
                  float max = std::numeric_limits<float>::max());
/// The stored string when it is one of `allowed`, else `def` (written back).
std::string storedChoice(std::string_view key, std::string_view def, std::span<const std::string> allowed);

} // namespace ZantorGames
